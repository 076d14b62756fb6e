#pragma once

#include "platform/gpu/Format.h"

#include <cstdint>

namespace gpu {

// Bytes per pixel of an uncompressed colour, depth or index format; 0 for compressed,
// four-character and unknown formats.
std::uint32_t formatBytesPerPixel(D3DFORMAT format);

// Whether the format is a depth (or depth-stencil) buffer format.
bool isDepthStencilFormat(D3DFORMAT format);

// Whether a depth-stencil format has stencil bits.
bool hasStencil(D3DFORMAT format);

// Size of level `level` of a chain whose level 0 has `size` texels (never below 1).
std::uint32_t levelSize(std::uint32_t size, std::uint32_t level);

// Number of levels of a full chain down to 1 x 1.
std::uint32_t fullChainLevels(std::uint32_t width, std::uint32_t height);

} // namespace gpu
