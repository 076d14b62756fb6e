/*
 * Runs the engine host against an offscreen OpenGL context and reads each finished frame back as a
 * picture. The start makes the context first and then the host on it, turning a failed step into a
 * null result with a reason.
 */
#include "host/OffscreenHost.h"

#include "platform/gpu/gl/GlSystem.h"

#include <exception>

namespace trelis {

std::unique_ptr<OffscreenHost> OffscreenHost::start(int width, int height, std::string& error) {
    auto window = gpu::gl::OffscreenWindow::create(width, height);
    if (!window) {
        error = "no headless OpenGL context can be made";
        return nullptr;
    }
    try {
        auto host = std::make_unique<EngineHost>(
            window.get(), [](std::uint32_t version) { return gpu::gl::createSystem(version); });
        if (!host->active()) {
            // An inactive host is cleaned up here, while its window still exists.
            host->cleanupAll();
            error = "the engine host did not start";
            return nullptr;
        }
        return std::unique_ptr<OffscreenHost>(
            new OffscreenHost(std::move(window), std::move(host)));
    } catch (const std::exception& raised) {
        error = std::string("the engine host did not start: ") + raised.what();
        return nullptr;
    }
}

OffscreenHost::OffscreenHost(std::unique_ptr<gpu::gl::OffscreenWindow> window,
                             std::unique_ptr<EngineHost> host)
    : window_(std::move(window)), host_(std::move(host)) {}

OffscreenHost::~OffscreenHost() {
    // The controller is not owned, so it is detached before clean-up can reach it.
    host_->setController(nullptr);
    host_->cleanupAll();
    // The host was built on a raw window pointer, so it goes before the window.
    host_.reset();
}

gpu::Image OffscreenHost::renderFrame() {
    if (host_->renderFrame() != gpu::S_OK) {
        return {};
    }
    return window_->readPixels();
}

} // namespace trelis
