#pragma once

#include "platform/gpu/DeviceTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gpu {

// An RGBA picture read back from a device or window: rows top first, four bytes per
// pixel (red, green, blue, alpha).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at (x, y) as 32-bit ARGB.
    D3DCOLOR pixel(int x, int y) const;
    // Writes the picture as a PNG file; false when it cannot be written.
    bool savePng(const std::string& path) const;
};

} // namespace gpu
