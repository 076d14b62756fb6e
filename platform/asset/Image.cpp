/*
 * Decodes picture files to RGBA and derives smaller mip levels from them. Reading goes from cheap
 * to costly: the declared size is held against the caller's limits, then against the file's
 * length, and a PNG also has its chunks checked, before the pixels are decoded. The output is
 * reset at the start and filled only after decoding succeeds, so a failed read leaves it empty.
 */
#include "platform/asset/Image.h"

#include "platform/asset/AssetResult.h"
#include "platform/asset/PictureFileBound.h"
#include "platform/asset/PngChunks.h"

#include <stb/stb_image.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <span>
#include <utility>

namespace asset {

gpu::HRESULT Image::readFile(const std::string& path, Image& out, std::uint32_t maxWidth,
                             std::uint32_t maxHeight) {
    out = Image();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file)
        return gpu::D3DERR_NOTFOUND;
    int width = 0;
    int height = 0;
    int channels = 0;
    // stbi_info leaves the file where it was.
    if (stbi_info_from_file(file.get(), &width, &height, &channels) == 0 || width <= 0 ||
        height <= 0)
        return D3DXERR_INVALIDDATA;
    // Both values are positive by now, so the casts keep them unchanged.
    if (static_cast<std::uint32_t>(width) > maxWidth ||
        static_cast<std::uint32_t>(height) > maxHeight)
        return gpu::D3DERR_INVALIDCALL;
    // A file far too short for its declared size is refused before it is
    // decoded into a picture of tens of megabytes.
    std::array<std::uint8_t, PictureFileBound::headerSize> header{};
    // A file shorter than the buffer gives a smaller count, and only the bytes really read are
    // judged below.
    const std::size_t headerRead = std::fread(header.data(), 1, header.size(), file.get());
    struct stat status {};
    // Reading the header moved the file position; without the rewind, what follows would start
    // past the header.
    if (std::fseek(file.get(), 0, SEEK_SET) != 0 || ::fstat(::fileno(file.get()), &status) != 0 ||
        PictureFileBound::leastFileSize(
            std::span(header.data(), headerRead), static_cast<std::uint32_t>(width),
            static_cast<std::uint32_t>(height)) > static_cast<std::uint64_t>(status.st_size))
        return D3DXERR_INVALIDDATA;
    constexpr std::array<std::uint8_t, 8> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (headerRead >= pngSignature.size() &&
        std::equal(pngSignature.begin(), pngSignature.end(), header.begin()) &&
        !pngChunksFit(file.get(), static_cast<std::uint64_t>(status.st_size)))
        return D3DXERR_INVALIDDATA;
    // Asking for 4 channels makes stb_image expand the pixels to RGBA, while channels still
    // reports what the file holds.
    PixelBuffer pixels = PixelBuffer::adopt(
        stbi_load_from_file(file.get(), &width, &height, &channels, 4),
        std::size_t{static_cast<std::uint32_t>(width)} * static_cast<std::uint32_t>(height) * 4,
        &stbi_image_free);
    if (pixels.data() == nullptr)
        return D3DXERR_INVALIDDATA;
    out.width = static_cast<std::uint32_t>(width);
    out.height = static_cast<std::uint32_t>(height);
    // stb_image counts 2 channels for grey with alpha and 4 for RGBA; 1 and 3 carry no alpha.
    out.hasAlpha = channels == 2 || channels == 4;
    out.rgba = std::move(pixels);
    return gpu::D3D_OK;
}

Image Image::halved() const {
    Image next;
    next.width = std::max(1u, width / 2);
    next.height = std::max(1u, height / 2);
    next.hasAlpha = hasAlpha;
    next.rgba = PixelBuffer(std::size_t{next.width} * next.height * 4);
    for (std::uint32_t y = 0; y < next.height; ++y) {
        // The clamp matters for a side of 1: with height 1, y0 and y1 are both 0, so the single
        // row is read twice and the divisor stays 4.
        const std::uint32_t y0 = std::min(2 * y, height - 1);
        const std::uint32_t y1 = std::min(2 * y + 1, height - 1);
        for (std::uint32_t x = 0; x < next.width; ++x) {
            const std::uint32_t x0 = std::min(2 * x, width - 1);
            const std::uint32_t x1 = std::min(2 * x + 1, width - 1);
            for (std::uint32_t c = 0; c < 4; ++c) {
                const auto at = [&](std::uint32_t px, std::uint32_t py) {
                    return unsigned{rgba[(std::size_t{py} * width + px) * 4 + c]};
                };
                // Rounded average of the covered pixels (a pixel counted twice
                // where the size is odd or 1 keeps the weights even).
                const unsigned sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                // Adding 2 rounds to nearest: a sum of 6 gives 2, where plain division gives 1.
                // The largest sum, 1020, gives 255, so the cast loses nothing.
                next.rgba[(std::size_t{y} * next.width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return next;
}

std::uint32_t Image::fullMipLevelCount(std::uint32_t width, std::uint32_t height) {
    std::uint32_t levels = 1;
    // The longer side decides, since the shorter one stays at 1 once it gets there: 300 x 20 runs
    // 300, 150, 75, 37, 18, 9, 4, 2, 1, which is 9 levels.
    for (std::uint32_t size = std::max(width, height); size > 1; size /= 2)
        ++levels;
    return levels;
}

} // namespace asset
