/*
 * Builds the window, the system on top of it and then the device, each kept in a member, and stops
 * at the first step that fails with a message for the test.
 */
#include "tests/support/HeadlessGlDevice.h"

#include "platform/gpu/gl/GlSystem.h"

#include <cstdlib>

namespace testsupport {

::testing::AssertionResult HeadlessGlDevice::make(int width, int height, bool depthBuffer) {
    // Lasts for the whole process, so later tests run without DISPLAY too.
    unsetenv("DISPLAY");
    window = gpu::gl::OffscreenWindow::create(width, height);
    if (!window)
        return ::testing::AssertionFailure() << "no EGL surfaceless OpenGL 3.3 context";
    system = gpu::Ref<gpu::System>::adopt(gpu::gl::createSystem(gpu::D3D_SDK_VERSION));
    if (!system)
        return ::testing::AssertionFailure() << "no OpenGL system";
    // Reset first, so a second make without a depth buffer does not keep the earlier format.
    parameters = {};
    parameters.EnableAutoDepthStencil = depthBuffer;
    if (depthBuffer)
        parameters.AutoDepthStencilFormat = gpu::D3DFMT_D24S8;
    const gpu::HRESULT made =
        system->CreateDevice(0, gpu::D3DDEVTYPE_HAL, window.get(),
                             gpu::D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, device.put());
    if (made != gpu::D3D_OK)
        return ::testing::AssertionFailure()
               << "CreateDevice gave 0x" << std::hex << static_cast<std::uint32_t>(made);
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
