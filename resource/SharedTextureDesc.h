#pragma once

#include <cstdint>

namespace trelis {

// What a shared texture is made from: the device's CreateTexture arguments.
struct SharedTextureDesc {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t mipLevels = 0;
    std::uint32_t usage = 0;  // device usage bits
    std::uint32_t format = 0; // a device format value
    std::uint32_t pool = 0;   // a device pool value
};

} // namespace trelis
