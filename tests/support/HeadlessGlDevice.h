#pragma once

#include "platform/gpu/Device.h"
#include "platform/gpu/Ref.h"
#include "platform/gpu/System.h"
#include "platform/gpu/gl/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// An OpenGL device drawing into a headless window (EGL surfaceless Mesa), made without
// a display server: DISPLAY is removed before EGL is touched.
//
//   testsupport::HeadlessGlDevice gl;
//   ASSERT_TRUE(gl.make(128, 128, true));
//   gl.device->Clear(...); ... gl.device->Present(...); gl.window->readPixels();
struct HeadlessGlDevice {
    // Makes the window, the system and a windowed device of width x height on it, with a
    // D24S8 depth buffer when depthBuffer; the failure names what could not be made.
    ::testing::AssertionResult make(int width, int height, bool depthBuffer);

    std::unique_ptr<gpu::gl::OffscreenWindow> window;
    gpu::Ref<gpu::System> system;
    // As CreateDevice completed them.
    gpu::D3DPRESENT_PARAMETERS parameters;
    gpu::Ref<gpu::Device> device;
};

} // namespace testsupport
