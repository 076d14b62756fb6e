/*
 * Brings up a system and a device on a recording backend, and on the way out uses the reference
 * counts to find objects a test forgot to release. Whatever holds device objects has to let go of
 * them before this object is destroyed.
 */
#pragma once

#include "engine/records/CurrentDevice.h"
#include "platform/gpu/recording/RecordingBackend.h"

#include <gtest/gtest.h>

// A recording device made current for the test, released afterwards with a
// check that nothing the test made is left alive.
class RecordedDevice {
public:
    RecordedDevice() {
        system_ = backend.createSystem();
        gpu::D3DPRESENT_PARAMETERS parameters;
        const gpu::HRESULT result =
            system_->CreateDevice(0, gpu::D3DDEVTYPE_HAL, &window_,
                                  gpu::D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device);
        EXPECT_EQ(result, gpu::D3D_OK);
        trelis::setCurrentDevice(device);
        // Drops the calls of the setup, so a test's log starts empty.
        backend.log().clear();
    }

    ~RecordedDevice() {
        trelis::setCurrentDevice(nullptr);
        if (device) {
            // Release returns the references that remain, so anything but 0 means another holder.
            EXPECT_EQ(device->Release(), 0u) << "something still holds the device";
        }
        system_->Release();
        EXPECT_EQ(backend.objects().liveCount(), 0u) << backend.objects().describe();
    }

    RecordedDevice(const RecordedDevice&) = delete;
    RecordedDevice& operator=(const RecordedDevice&) = delete;

    gpu::recording::RecordingBackend backend;
    gpu::Device* device = nullptr;

private:
    gpu::recording::RecordingWindow window_{320, 240};
    gpu::System* system_ = nullptr;
};
