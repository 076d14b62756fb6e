#pragma once

#include <cstdint>
#include <vector>

namespace trelis {

// A mouse cursor as two bitmaps: a mask (one entry per pixel, non-zero is
// transparent) and colours (0x00RRGGBB per pixel). A cursor without colours is
// monochrome: its mask is twice the cursor's height and the lower half holds
// the colours (non-zero white, zero black).
struct CursorImage {
    // The cursor's height: the mask's, or half of it for a monochrome cursor.
    int imageHeight() const { return colors.empty() ? height / 2 : height; }
    // The cursor as 32-bit ARGB rows, top row first: masked pixels 0
    // (transparent), the others their colour with full alpha. Empty when the
    // bitmaps are smaller than the sizes say.
    std::vector<std::uint32_t> argbPixels() const;

    int width = 0;
    int height = 0; // of the mask
    int hotSpotX = 0;
    int hotSpotY = 0;
    std::vector<std::uint8_t> mask;
    std::vector<std::uint32_t> colors; // empty for a monochrome cursor
};

} // namespace trelis
