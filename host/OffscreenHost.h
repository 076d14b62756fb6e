#pragma once

#include "host/EngineHost.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/gl/OffscreenWindow.h"

#include <memory>
#include <string>

namespace trelis {

// The engine host on a window without a screen: an EGL surfaceless OpenGL context of a fixed
// size, so tools and previews draw through the engine's own renderer with no display.
//
//   std::string error;
//   auto offscreen = OffscreenHost::start(640, 480, error);
//   if (!offscreen) ... error says why ...
//   offscreen->host().setController(&step);
//   offscreen->renderFrame().savePng("picture.png");
class OffscreenHost {
public:
    // Nothing, with the reason in error, when no headless OpenGL context can be made, the
    // host does not start or its start raises an engine error.
    static std::unique_ptr<OffscreenHost> start(int width, int height, std::string& error);
    OffscreenHost(const OffscreenHost&) = delete;
    OffscreenHost& operator=(const OffscreenHost&) = delete;
    // Shuts the host down, then the context goes.
    ~OffscreenHost();

    EngineHost& host() { return *host_; }
    gpu::gl::OffscreenWindow& window() { return *window_; }

    // Draws one frame and returns what it presented, top row first; an empty picture when
    // the frame failed.
    gpu::Image renderFrame();

private:
    OffscreenHost(std::unique_ptr<gpu::gl::OffscreenWindow> window,
                  std::unique_ptr<EngineHost> host);

    std::unique_ptr<gpu::gl::OffscreenWindow> window_;
    std::unique_ptr<EngineHost> host_;
};

} // namespace trelis
