#pragma once

#include "platform/asset/PixelBuffer.h"
#include "platform/gpu/Result.h"

#include <cstdint>
#include <limits>
#include <string>

namespace asset {

// A decoded picture: rows from the top, four bytes R, G, B, A per pixel.
struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool hasAlpha = false; // the file holds an alpha channel
    PixelBuffer rgba;

    // Decodes a png, jpg, tga or bmp file with stb_image. D3DERR_NOTFOUND when
    // the file cannot be opened, D3DXERR_INVALIDDATA when it does not decode
    // or is too short for the size it declares (PictureFileBound),
    // D3DERR_INVALIDCALL when the size its header declares is wider than
    // maxWidth or higher than maxHeight: that is read first, so a short file
    // declaring a huge picture is refused without decoding anything.
    static gpu::HRESULT
    readFile(const std::string& path, Image& out,
             std::uint32_t maxWidth = std::numeric_limits<std::uint32_t>::max(),
             std::uint32_t maxHeight = std::numeric_limits<std::uint32_t>::max());

    // The next smaller mip level: half the size (at least 1), each pixel the
    // average of the up to 2 x 2 pixels it covers.
    Image halved() const;

    // Levels of a full mip chain down to 1 x 1.
    static std::uint32_t fullMipLevelCount(std::uint32_t width, std::uint32_t height);
};

} // namespace asset
