#pragma once

#include <cstdint>

namespace os {

// Something an OpenGL 3.3 core context draws on: a window's GL context and its
// default framebuffer. The GL device makes it current before it issues GL calls,
// renders into its own back buffer and, on Present, copies that into the default
// framebuffer (bottom row first, as GL lays out window framebuffers) and swaps.
class GlSurface {
public:
    virtual ~GlSurface() = default;

    // Makes the surface's context current on the calling thread; false on failure.
    virtual bool makeCurrent() = 0;
    // Whether the surface's context is the current one (cheap; checked before GL work).
    virtual bool isCurrent() const = 0;
    // Shows what was drawn into the default framebuffer; false on failure.
    virtual bool swapBuffers() = 0;
    // The GL framebuffer name Present draws into (0 for a window system framebuffer).
    virtual std::uint32_t defaultFramebuffer() const = 0;
    // The default framebuffer's size in pixels.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // Frames to wait for the display between swaps (0 = immediately).
    virtual void setSwapInterval(int interval) = 0;
};

} // namespace os
