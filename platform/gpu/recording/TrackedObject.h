#pragma once

#include "platform/gpu/recording/Recorder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace gpu::recording {

class RecordingDevice;

// Base of every object of the recording backend: its label, its place among the live
// objects, and its two counts. References are what callers hold (AddRef, Release,
// Create and Get calls); bindings are holds of the device or of state blocks, which
// keep the object alive without being counted. The object destroys itself when both
// are 0. A part of another object (a texture's level surface) has no counts of its
// own: they are its owner's.
class TrackedObject {
public:
    TrackedObject(const TrackedObject&) = delete;
    TrackedObject& operator=(const TrackedObject&) = delete;

    const std::string& label() const { return label_; }
    // The label up to "#": "Texture".
    std::string kind() const { return label_.substr(0, label_.find('#')); }
    std::uint32_t references() const { return owner_ ? owner_->references() : references_; }

    std::uint32_t addReference();
    std::uint32_t releaseReference();
    void bind();
    void unbind();

    const std::shared_ptr<Recorder>& sharedRecorder() const { return recorder_; }

    // Whether this object, while callers hold it, keeps `device` from being reset.
    virtual bool blocksReset(const RecordingDevice&) const { return false; }

protected:
    // A live object of the kind, labelled kind#n.
    TrackedObject(std::shared_ptr<Recorder> recorder, const std::string& kind);
    // A part of owner, with the given label, not listed among the live objects.
    TrackedObject(std::shared_ptr<Recorder> recorder, TrackedObject& owner, std::string label);
    virtual ~TrackedObject();

    // Called when callers start holding the object and when they stop.
    virtual void firstReferenceAdded() {}
    virtual void lastReferenceReleased() {}

    Recorder& recorder() const { return *recorder_; }

    // Records a call on this object (see Recorder::begin).
    template <class... Args> RecordedCall begin(const char* name, const Args&... args) {
        return recorder_->begin(label_, name, args...);
    }
    // Records a call that cannot fail, with its result.
    template <class... Args> void note(const char* name, HRESULT result, const Args&... args) {
        recorder_->note(label_, name, result, args...);
    }

    // AddRef and Release as the interfaces offer them: counted and recorded.
    std::uint32_t recordedAddRef();
    std::uint32_t recordedRelease();

private:
    void destroyIfUnused();

    std::shared_ptr<Recorder> recorder_;
    TrackedObject* owner_ = nullptr;
    std::string label_;
    std::uint32_t references_ = 0;
    std::uint32_t bindings_ = 0;
};

} // namespace gpu::recording
