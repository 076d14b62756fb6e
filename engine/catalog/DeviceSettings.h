#pragma once

#include "engine/catalog/DeviceModeSettings.h"

#include <cstdint>

namespace trelis {

// The choice a device is made from: a windowed and a full-screen block
// pointing into the device catalog, the index of the block in use, and the
// windowed client size. The settings dialog works on a copy of it.
struct DeviceSettings {
    static constexpr std::int32_t kWindowed = 0;
    static constexpr std::int32_t kFullscreen = 1;

    DeviceModeSettings& current() { return modes[fullscreenIndex == kFullscreen ? 1 : 0]; }
    const DeviceModeSettings& current() const {
        return modes[fullscreenIndex == kFullscreen ? 1 : 0];
    }

    std::int32_t fullscreenIndex = kWindowed;
    DeviceModeSettings modes[2]; // windowed, full-screen
    std::int32_t windowedWidth = 0;
    std::int32_t windowedHeight = 0;
};

} // namespace trelis
