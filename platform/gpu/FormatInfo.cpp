/*
 * Answers questions of size and kind about formats and mip chains, using nothing but the
 * arguments, so the functions can be called in any order. The format functions are explicit lists:
 * a format added to the enum falls into the default answer (0 or false) until it is listed here.
 */
#include "platform/gpu/FormatInfo.h"

#include <algorithm>

namespace gpu {

std::uint32_t formatBytesPerPixel(D3DFORMAT format) {
    switch (format) {
    case D3DFMT_R3G3B2:
    case D3DFMT_A8:
    case D3DFMT_P8:
    case D3DFMT_L8:
    case D3DFMT_A4L4:
        return 1;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    // The size is the sum of the channel bits: 8 + 3 + 3 + 2 = 16 bits, so 2 bytes.
    case D3DFMT_A8R3G3B2:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_A8P8:
    case D3DFMT_A8L8:
    case D3DFMT_V8U8:
    case D3DFMT_L6V5U5:
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D15S1:
    case D3DFMT_D16:
    case D3DFMT_L16:
    case D3DFMT_INDEX16:
    case D3DFMT_R16F:
        return 2;
    case D3DFMT_R8G8B8:
        return 3;
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A2B10G10R10:
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
    case D3DFMT_G16R16:
    case D3DFMT_A2R10G10B10:
    case D3DFMT_X8L8V8U8:
    case D3DFMT_Q8W8V8U8:
    case D3DFMT_V16U16:
    case D3DFMT_A2W10V10U10:
    case D3DFMT_D32:
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4:
    case D3DFMT_D32F_LOCKABLE:
    case D3DFMT_D24FS8:
    case D3DFMT_INDEX32:
    case D3DFMT_G16R16F:
    case D3DFMT_R32F:
    case D3DFMT_CxV8U8:
        return 4;
    case D3DFMT_A16B16G16R16:
    case D3DFMT_Q16W16V16U16:
    case D3DFMT_A16B16G16R16F:
    case D3DFMT_G32R32F:
        return 8;
    case D3DFMT_A32B32G32R32F:
        return 16;
    // Block-compressed formats such as DXT1 store 4 x 4 blocks and have no per-pixel byte count.
    // Callers must handle 0 before using the result as a divisor or a row size.
    default:
        return 0;
    }
}

bool isDepthStencilFormat(D3DFORMAT format) {
    switch (format) {
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D32:
    case D3DFMT_D15S1:
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4:
    case D3DFMT_D16:
    case D3DFMT_D32F_LOCKABLE:
    case D3DFMT_D24FS8:
        return true;
    default:
        return false;
    }
}

bool hasStencil(D3DFORMAT format) {
    return format == D3DFMT_D15S1 || format == D3DFMT_D24S8 || format == D3DFMT_D24X4S4 ||
           format == D3DFMT_D24FS8;
}

std::uint32_t levelSize(std::uint32_t size, std::uint32_t level) {
    // Shifting a 32-bit value by 32 or more is undefined, hence the test first. For size 256,
    // level 3 gives 32, and level 9 shifts to 0 and is raised to 1.
    return level >= 32 ? 1 : std::max(1u, size >> level);
}

std::uint32_t fullChainLevels(std::uint32_t width, std::uint32_t height) {
    std::uint32_t levels = 1;
    // The larger side decides, since the smaller one stays at 1 once it gets there: 256 x 64
    // halves eight times and gives 9 levels. Sizes of 0 or 1 give 1.
    for (std::uint32_t size = std::max(width, height); size > 1; size >>= 1)
        ++levels;
    return levels;
}

} // namespace gpu
