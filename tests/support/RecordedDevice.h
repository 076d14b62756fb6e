#pragma once

#include "platform/gpu/recording/RecordingBackend.h"

namespace testsupport {

// A recording device on a 320 x 240 window, made current for the test with its call log
// cleared; at the end it is released with a check that nothing made on it is left alive.
class RecordedDevice {
public:
    // With a D24S8 depth buffer when depthBuffer.
    explicit RecordedDevice(bool depthBuffer = false);
    ~RecordedDevice();
    RecordedDevice(const RecordedDevice&) = delete;
    RecordedDevice& operator=(const RecordedDevice&) = delete;

    gpu::recording::RecordingBackend backend;
    gpu::recording::RecordingDevice* device = nullptr;

private:
    gpu::recording::RecordingWindow window_{320, 240};
    gpu::System* system_ = nullptr;
};

} // namespace testsupport
