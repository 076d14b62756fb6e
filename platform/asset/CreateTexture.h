#pragma once

#include "platform/gpu/Device.h"
#include "platform/gpu/Texture.h"

#include <cstdint>

namespace asset {

// "Take it from the file" for sizes, levels and filters.
inline constexpr std::uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;
inline constexpr std::uint32_t D3DX_DEFAULT_NONPOW2 = 0xFFFFFFFEu;
inline constexpr std::uint32_t D3DX_FROM_FILE = 0xFFFFFFFDu;

// Filters for the filter and mip-filter arguments.
inline constexpr std::uint32_t D3DX_FILTER_NONE = 1;
inline constexpr std::uint32_t D3DX_FILTER_POINT = 2;
inline constexpr std::uint32_t D3DX_FILTER_LINEAR = 3;
inline constexpr std::uint32_t D3DX_FILTER_TRIANGLE = 4;
inline constexpr std::uint32_t D3DX_FILTER_BOX = 5;

// Makes a texture from a png, jpg, tga or bmp file and fills every level.
// - width, height: 0, D3DX_DEFAULT, D3DX_DEFAULT_NONPOW2 or D3DX_FROM_FILE take
//   the file's size (the device takes any size, so none is rounded up); the
//   file's own size is accepted too; the picture is never resampled.
// - mipLevels: 0 or D3DX_DEFAULT make the full chain down to 1 x 1,
//   D3DX_FROM_FILE one level, n at most n levels. Smaller levels average 2 x 2
//   pixels of the level above (a box filter, whatever filter and mipFilter name).
// - format: D3DFMT_UNKNOWN or D3DX_FROM_FILE take D3DFMT_A8R8G8B8 for a file
//   with alpha and D3DFMT_X8R8G8B8 for one without; those two may be given.
// - colorKey must be 0 (no colour key).
// Usage and pool go to CreateTexture. On success *texture holds the texture with
// one reference. Results: D3DERR_INVALIDCALL for a null device or output or an
// argument outside the above; D3DERR_NOTFOUND when the file cannot be opened;
// D3DXERR_INVALIDDATA when it does not decode; the device's code when the
// texture cannot be made or filled.
gpu::HRESULT createTextureFromFileEx(gpu::Device* device, const char* path, std::uint32_t width,
                                     std::uint32_t height, std::uint32_t mipLevels,
                                     std::uint32_t usage, gpu::D3DFORMAT format, gpu::D3DPOOL pool,
                                     std::uint32_t filter, std::uint32_t mipFilter,
                                     std::uint32_t colorKey, gpu::Texture** texture);

} // namespace asset
