/*
 * Turns a cursor's mask and colour bitmaps into the ARGB pixels that DeviceApp copies into its
 * cursor surface.
 */
#include "engine/framework/CursorImage.h"

namespace trelis {

std::vector<std::uint32_t> CursorImage::argbPixels() const {
    const bool monochrome = colors.empty();
    const int rows = imageHeight();
    const std::size_t count =
        static_cast<std::size_t>(width > 0 ? width : 0) * (rows > 0 ? rows : 0);
    if (count == 0 || mask.size() < static_cast<std::size_t>(width) * height ||
        (!monochrome && colors.size() < count))
        return {};
    std::vector<std::uint32_t> pixels(count);
    for (std::size_t at = 0; at < count; ++at) {
        if (mask[at])
            continue;
        // A 32-pixel-wide monochrome cursor with a 64-row mask has count 1024, so pixel 5 takes
        // its colour from mask[1029].
        const std::uint32_t color = monochrome ? (mask[at + count] ? 0xFFFFFFu : 0u) : colors[at];
        pixels[at] = 0xFF000000u | (color & 0xFFFFFFu);
    }
    return pixels;
}

} // namespace trelis
