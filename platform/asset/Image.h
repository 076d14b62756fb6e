#pragma once

#include "platform/gpu/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace asset {

// A decoded picture: rows from the top, four bytes R, G, B, A per pixel.
struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool hasAlpha = false; // the file holds an alpha channel
    std::vector<std::uint8_t> rgba;

    // Decodes a png, jpg, tga or bmp file with stb_image. D3DERR_NOTFOUND when
    // the file cannot be opened, D3DXERR_INVALIDDATA when it does not decode.
    static gpu::HRESULT readFile(const std::string& path, Image& out);

    // The next smaller mip level: half the size (at least 1), each pixel the
    // average of the up to 2 x 2 pixels it covers.
    Image halved() const;

    // Levels of a full mip chain down to 1 x 1.
    static std::uint32_t fullMipLevelCount(std::uint32_t width, std::uint32_t height);
};

} // namespace asset
