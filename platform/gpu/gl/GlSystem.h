#pragma once

#include "platform/gpu/DeviceTypes.h"

#include <cstdint>
#include <vector>

namespace os {
class GlSurface;
}

namespace gpu {
class System;
}

namespace gpu::gl {

// What the OpenGL system reports besides what it learns from GL itself.
struct SystemConfig {
    // The context the adapter is examined with (GL_RENDERER, limits, formats); null
    // makes a headless EGL context for it.
    os::GlSurface* probe = nullptr;
    // The screen's full-screen modes (D3DFMT_X8R8G8B8); empty gives the headless list
    // 640 x 480, 800 x 600, 1024 x 768, 1280 x 720, 1280 x 1024, 1920 x 1080 at 60 Hz,
    // plus the desktop size when it is not among them.
    std::vector<D3DDISPLAYMODE> displayModes;
    // The desktop mode; Width 0 gives 1024 x 768 at 60 Hz, D3DFMT_X8R8G8B8.
    D3DDISPLAYMODE desktopMode;
};

// The OpenGL system: one adapter (described by GL_RENDERER) with one device type,
// D3DDEVTYPE_HAL, whose devices draw with OpenGL 3.3 core (clip control required)
// into windows that offer an os::GlSurface. Returns it with one reference, or null
// when sdkVersion is not D3D_SDK_VERSION or no suitable GL context can be made.
// Devices never become lost by themselves.
System* createSystem(std::uint32_t sdkVersion, const SystemConfig& config = {});

} // namespace gpu::gl
