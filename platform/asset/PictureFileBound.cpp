#include "platform/asset/PictureFileBound.h"

#include <algorithm>

namespace asset {

namespace {

std::uint32_t little(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = count; i-- > 0;)
        value = value << 8 | bytes[at + i];
    return value;
}

std::uint64_t packedBytes(std::uint64_t pixels, std::uint32_t bitsPerPixel) {
    return (pixels * bitsPerPixel + 7) / 8;
}

// A bitmap's pixels: file header, info header, then rows at the bit depth.
// The decoder refuses run-length bitmaps and reads every other compression
// value it does not refuse (a negative one among them) as rows of pixels, so
// only run-length ones are left to the general bound.
std::uint64_t bitmapBytes(std::span<const std::uint8_t> header, std::uint64_t pixels) {
    constexpr std::size_t fileHeader = 14;
    const std::uint32_t infoSize = little(header, fileHeader, 4);
    if (infoSize == 12) // core header: 16-bit sizes, no compression field
        return fileHeader + infoSize + packedBytes(pixels, little(header, 24, 2));
    constexpr std::uint32_t runLength8 = 1, runLength4 = 2;
    const std::uint32_t compression = little(header, 30, 4);
    if (infoSize < 40 || compression == runLength8 || compression == runLength4)
        return 0;
    return fileHeader + infoSize + packedBytes(pixels, little(header, 28, 2));
}

// A targa: 18-byte header, identification text, colour map, then the pixels,
// each stored whole or in run-length packets of a count byte and at least one
// pixel standing for up to 128.
std::uint64_t targaBytes(std::span<const std::uint8_t> header, std::uint64_t pixels) {
    const std::uint32_t type = header[2];
    const std::uint32_t bitsPerPixel = header[16];
    const std::uint64_t colourMap =
        header[1] == 1 ? packedBytes(little(header, 5, 2), header[7]) : 0;
    const std::uint64_t before = 18 + header[0] + colourMap;
    if (type == 1 || type == 2 || type == 3)
        return before + packedBytes(pixels, bitsPerPixel);
    const std::uint64_t packet = 1 + (bitsPerPixel + 7) / 8;
    return before + (pixels + 127) / 128 * packet;
}

bool isTarga(std::span<const std::uint8_t> header) {
    // No other format's signature has these two bytes.
    const std::uint8_t type = header[2];
    return header[1] <= 1 &&
           (type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11);
}

} // namespace

std::uint64_t PictureFileBound::leastFileSize(std::span<const std::uint8_t> header,
                                              std::uint32_t width, std::uint32_t height) {
    const std::uint64_t pixels = std::uint64_t{width} * height;
    const std::uint64_t general = (pixels + maxPixelsPerByte - 1) / maxPixelsPerByte;
    if (header.size() < headerSize)
        return general;
    std::uint64_t format = 0;
    if (header[0] == 'B' && header[1] == 'M')
        format = bitmapBytes(header, pixels);
    else if (header[0] == 'P' && (header[1] == '5' || header[1] == '6'))
        format = pixels * (header[1] == '6' ? 3 : 1); // one byte per channel at the least
    else if (isTarga(header))
        format = targaBytes(header, pixels);
    return std::max(general, format);
}

} // namespace asset
