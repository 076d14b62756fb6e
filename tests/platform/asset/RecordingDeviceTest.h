/*
 * Base fixture that gives each test a fresh device on a recording backend. After the test it drops
 * its own references and fails if the backend still counts a live object, so a derived test must
 * release whatever it obtained.
 */
#pragma once

#include "platform/gpu/Ref.h"
#include "platform/gpu/recording/RecordingBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace asset {

// A recording device for loader tests; every object must be gone at the end.
class RecordingDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        system_ = gpu::Ref<gpu::System>::adopt(backend_.createSystem());
        gpu::D3DPRESENT_PARAMETERS parameters;
        ASSERT_EQ(system_->CreateDevice(0, gpu::D3DDEVTYPE_HAL, &window_,
                                        gpu::D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters,
                                        device_.put()),
                  gpu::D3D_OK);
    }

    void TearDown() override {
        // Both references go before the count, or the fixture's own objects would be reported as
        // leaks.
        device_.reset();
        system_.reset();
        EXPECT_EQ(backend_.objects().liveCount(), 0u) << backend_.objects().describe();
    }

    static std::string fixture(const char* name) {
        return std::string(TAMBLO_FIXTURES_DIR) + "/asset/" + name;
    }

    gpu::recording::RecordingBackend backend_;
    gpu::recording::RecordingWindow window_;
    gpu::Ref<gpu::System> system_;
    gpu::Ref<gpu::Device> device_;
};

} // namespace asset
