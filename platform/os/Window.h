#pragma once

#include "platform/os/Rect.h"

#include <cstdint>

namespace os {

class GlSurface;

// A window the engine draws into, seen through what the device layer and the
// device framework need: its rectangles, its style (flags of WindowStyle.h kept as
// values), whether it is shown, and the GL surface it can be drawn on.
class Window {
public:
    virtual ~Window() = default;

    // The client area: left and top 0, right and bottom its width and height.
    virtual Rect clientRect() const = 0;
    // The outer bounds in screen coordinates (the parent's, for a child window).
    virtual Rect windowRect() const = 0;
    // Moves and sizes the window to the given outer bounds.
    virtual void setWindowRect(const Rect& bounds) = 0;

    virtual std::uint32_t style() const = 0;
    virtual void setStyle(std::uint32_t style) = 0;

    virtual void show(bool visible) = 0;
    virtual bool isVisible() const = 0;

    // Asks the window's owner to close it (as a close request from the user would).
    virtual void requestClose() = 0;

    // The GL surface of this window, or null when it cannot be drawn on with GL.
    virtual GlSurface* glSurface() = 0;
};

} // namespace os
