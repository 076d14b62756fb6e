#pragma once

#include "platform/gpu/recording/ArgumentText.h"
#include "platform/gpu/recording/CallLog.h"
#include "platform/gpu/recording/Catalog.h"
#include "platform/gpu/recording/FailurePlan.h"
#include "platform/gpu/recording/ObjectTracker.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace gpu::recording {

class RecordingDevice;

// A call being made: whether it is to fail with an injected result, and where its
// result goes in the log.
class RecordedCall {
public:
    RecordedCall(CallLog* log, std::size_t index, std::optional<HRESULT> injected)
        : log_(log), index_(index), injected_(injected) {}

    // Whether the call is to return an injected failure and do nothing else.
    bool injected() const { return injected_.has_value(); }
    HRESULT injectedResult() const { return *injected_; }

    // Stores the call's own result in the log and returns it.
    HRESULT finish(HRESULT result) {
        if (log_) {
            log_->setResult(index_, result);
        }
        return result;
    }

private:
    CallLog* log_;
    std::size_t index_;
    std::optional<HRESULT> injected_;
};

// What the objects of one recording backend share: the catalog they report, the call
// log, the failure plan, the live objects and the live devices.
class Recorder {
public:
    explicit Recorder(Catalog catalog) : catalog_(std::move(catalog)) {}

    Catalog& catalog() { return catalog_; }
    CallLog& log() { return log_; }
    FailurePlan& failures() { return failures_; }
    ObjectTracker& objects() { return objects_; }
    std::vector<RecordingDevice*>& devices() { return devices_; }

    // Records a call of `name` on the object labelled `object` and tells whether it
    // is to fail.
    template <class... Args>
    RecordedCall begin(const std::string& object, const char* name, const Args&... args) {
        std::optional<HRESULT> injected;
        if (!failures_.empty()) {
            injected = failures_.resultFor(object, name);
        }
        if (!log_.enabled()) {
            return RecordedCall(nullptr, 0, injected);
        }
        const std::size_t index = log_.append({object,
                                               name,
                                               {argumentText(args)...},
                                               injected.value_or(D3D_OK),
                                               injected.has_value()});
        return RecordedCall(&log_, index, injected);
    }

    // Records a call that cannot fail, with its result.
    template <class... Args>
    void note(const std::string& object, const char* name, HRESULT result, const Args&... args) {
        if (log_.enabled()) {
            log_.append({object, name, {argumentText(args)...}, result, false});
        }
    }

private:
    Catalog catalog_;
    CallLog log_;
    FailurePlan failures_;
    ObjectTracker objects_;
    std::vector<RecordingDevice*> devices_;
};

} // namespace gpu::recording
