#pragma once

#include <string>

namespace trelis {

// What a DeviceApp is given at construction and keeps for its life.
struct DeviceAppSettings {
    // The title of its own window and of its message boxes.
    std::string windowTitle = "D3D9 Application";
    // The client size of the window it makes in own-window mode.
    int width = 400;
    int height = 300;
    // Full screen, the device draws the window class's cursor.
    bool showCursorWhenFullscreen = false;
    // Starts full screen when a full-screen mode is found.
    bool startFullscreen = false;
};

} // namespace trelis
