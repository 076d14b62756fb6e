/*
 * Sets up a recording device as the engine's current one and takes it down again, checking
 * reference counts through gtest on the way out.
 */
#include "tests/support/RecordedDevice.h"

#include "engine/records/CurrentDevice.h"

#include <gtest/gtest.h>

namespace testsupport {

RecordedDevice::RecordedDevice(bool depthBuffer) {
    system_ = backend.createSystem();
    gpu::D3DPRESENT_PARAMETERS parameters;
    if (depthBuffer) {
        parameters.EnableAutoDepthStencil = true;
        parameters.AutoDepthStencilFormat = gpu::D3DFMT_D24S8;
    }
    gpu::Device* made = nullptr;
    EXPECT_EQ(system_->CreateDevice(0, gpu::D3DDEVTYPE_HAL, &window_,
                                    gpu::D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &made),
              gpu::D3D_OK);
    // Stays null when creation failed, which the destructor allows for.
    device = dynamic_cast<gpu::recording::RecordingDevice*>(made);
    trelis::setCurrentDevice(device);
    // Cleared last, so a test's log starts after the set-up calls.
    backend.log().clear();
}

RecordedDevice::~RecordedDevice() {
    // Unset before the release, so the engine is not left with a released device.
    trelis::setCurrentDevice(nullptr);
    if (device) {
        EXPECT_EQ(device->Release(), 0u) << "something still holds the device";
    }
    system_->Release();
    EXPECT_EQ(backend.objects().liveCount(), 0u) << backend.objects().describe();
}

} // namespace testsupport
