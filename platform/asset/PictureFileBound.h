#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace asset {

// The fewest bytes a picture file can hold for the size its header declares,
// so a file far too short for its size is refused before anything is decoded.
// Uncompressed bitmap, targa and portable-map files store every pixel at its
// bit depth; a run-length targa packet covers at most 128 pixels; every other
// format is held to the most any format packs into a byte.
class PictureFileBound {
public:
    // No format packs more pixels into a byte than this (a one-bit PNG of one
    // colour comes near 8192).
    static constexpr std::uint64_t maxPixelsPerByte = 16384;
    // Bytes of the header leastFileSize looks at; fewer are read as an unknown format.
    static constexpr std::size_t headerSize = 34;

    // header: the first bytes of the file (up to headerSize); width and height
    // as the decoder's header reading found them.
    static std::uint64_t leastFileSize(std::span<const std::uint8_t> header, std::uint32_t width,
                                       std::uint32_t height);
};

} // namespace asset
