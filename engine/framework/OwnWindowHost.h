#pragma once

#include "engine/framework/CursorImage.h"
#include "engine/framework/WindowMessage.h"

#include <cstdint>
#include <string>

namespace os {
class Window;
}

namespace trelis {

// What own-window mode needs from the platform: a top-level window, its
// message queue and its class cursor.
class OwnWindowHost {
public:
    virtual ~OwnWindowHost() = default;

    // Makes the window (owned by the host) with a client area of the size, or
    // returns null when it cannot. Its requestClose() posts WM_CLOSE.
    virtual os::Window* createWindow(const std::string& title, int clientWidth, int clientHeight,
                                     std::uint32_t style) = 0;
    virtual void destroyWindow() = 0;

    // Takes the next message if one is waiting.
    virtual bool peekMessage(WindowMessage& message) = 0;
    // Waits for the next message; false when none can come any more.
    virtual bool waitMessage(WindowMessage& message) = 0;
    virtual void postMessage(const WindowMessage& message) = 0;

    // The cursor of the window's class (shown as the device cursor full-screen).
    virtual CursorImage classCursor() const = 0;
};

} // namespace trelis
