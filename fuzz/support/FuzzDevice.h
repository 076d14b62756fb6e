#pragma once

#include "platform/gpu/Device.h"
#include "platform/gpu/Ref.h"
#include "platform/gpu/recording/RecordingBackend.h"

namespace fuzzsupport {

// One recording device for the whole fuzzing process (the standard catalog:
// largest texture 4096 x 4096). Its call log is emptied after every input so
// it does not grow over millions of runs.
class FuzzDevice {
public:
    static FuzzDevice& instance();

    gpu::Device* device() const { return device_.get(); }
    void forgetCalls() { backend_.log().clear(); }

private:
    FuzzDevice();

    gpu::recording::RecordingBackend backend_;
    gpu::recording::RecordingWindow window_;
    gpu::Ref<gpu::System> system_;
    gpu::Ref<gpu::Device> device_;
};

} // namespace fuzzsupport
