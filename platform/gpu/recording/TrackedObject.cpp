/*
 * Keeps the two counts that decide how long a recorded object lives, and records its AddRef and
 * Release calls. An object with no owner joins the recorder's list on construction and leaves it
 * on destruction. A part passes each count change to its owner, so it is the owner's hooks that
 * run and the owner that is deleted.
 */
#include "platform/gpu/recording/TrackedObject.h"

namespace gpu::recording {

TrackedObject::TrackedObject(std::shared_ptr<Recorder> recorder, const std::string& kind)
    : recorder_(std::move(recorder)) {
    label_ = recorder_->objects().add(this, kind);
}

TrackedObject::TrackedObject(std::shared_ptr<Recorder> recorder, TrackedObject& owner,
                             std::string label)
    : recorder_(std::move(recorder)), owner_(&owner), label_(std::move(label)) {}

TrackedObject::~TrackedObject() {
    // A part was never added to the list, so it has nothing to remove.
    if (!owner_) {
        recorder_->objects().remove(this);
    }
}

std::uint32_t TrackedObject::addReference() {
    if (owner_) {
        return owner_->addReference();
    }
    // The count is already 1 when the hook runs.
    if (references_++ == 0) {
        firstReferenceAdded();
    }
    return references_;
}

std::uint32_t TrackedObject::releaseReference() {
    if (owner_) {
        return owner_->releaseReference();
    }
    if (references_ == 0) {
        return 0; // released more often than referenced: nothing left to give back
    }
    const std::uint32_t left = --references_;
    if (left == 0) {
        // Releasing the device may unbind this object; stay alive until the hook is done.
        ++bindings_;
        lastReferenceReleased();
        --bindings_;
        destroyIfUnused();
    }
    // The local copy is returned because the object may just have deleted itself.
    return left;
}

void TrackedObject::bind() {
    if (owner_) {
        owner_->bind();
        return;
    }
    ++bindings_;
}

void TrackedObject::unbind() {
    if (owner_) {
        owner_->unbind();
        return;
    }
    --bindings_;
    // This may delete the object, so a caller without another hold must not touch it afterwards.
    destroyIfUnused();
}

std::uint32_t TrackedObject::recordedAddRef() {
    const std::uint32_t count = addReference();
    note("AddRef", static_cast<HRESULT>(count));
    return count;
}

std::uint32_t TrackedObject::recordedRelease() {
    // This object may be gone after the release; keep what the record needs.
    const std::shared_ptr<Recorder> recorder = recorder_;
    const std::string label = label_;
    const std::uint32_t count = releaseReference();
    recorder->note(label, "Release", static_cast<HRESULT>(count));
    return count;
}

void TrackedObject::destroyIfUnused() {
    if (references_ == 0 && bindings_ == 0) {
        delete this;
    }
}

} // namespace gpu::recording
