/*
 * Reads single pixels from an RGBA byte picture and writes the whole picture out as a PNG.
 */
#include "platform/gpu/Image.h"

#include <stb/stb_image_write.h>

namespace gpu {

D3DCOLOR Image::pixel(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return D3DCOLOR_ARGB(p[3], p[0], p[1], p[2]);
}

bool Image::savePng(const std::string& path) const {
    // Checking the byte count keeps the PNG writer from reading past the end of the vector.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

} // namespace gpu
