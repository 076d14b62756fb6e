/*
 * Walks a PNG from chunk header to chunk header, skipping the data, and reports a declared length
 * that runs past the end of the file.
 */
#include "platform/asset/PngChunks.h"

#include <array>
#include <cstring>

namespace asset {

bool pngChunksFit(std::FILE* file, std::uint64_t fileSize) {
    constexpr std::uint64_t signature = 8, lengthAndType = 8, checksum = 4;
    bool fit = true;
    std::uint64_t at = signature;
    std::array<unsigned char, lengthAndType> chunk{};
    // A file that ends before its end chunk is the decoder's to refuse.
    while (at + lengthAndType <= fileSize &&
           std::fseek(file, static_cast<long>(at), SEEK_SET) == 0 &&
           std::fread(chunk.data(), 1, chunk.size(), file) == chunk.size()) {
        const std::uint64_t length = std::uint64_t{chunk[0]} << 24 | std::uint64_t{chunk[1]} << 16 |
                                     std::uint64_t{chunk[2]} << 8 | chunk[3];
        // The loop condition keeps this subtraction from going below 0. In a file of 100 bytes a
        // chunk at 33 has 100 - 33 - 8 = 59 bytes left, so a length of 60 is refused.
        if (length > fileSize - at - lengthAndType) {
            fit = false;
            break;
        }
        if (std::memcmp(chunk.data() + 4, "IEND", 4) == 0)
            break;
        at += lengthAndType + length + checksum;
    }
    std::rewind(file);
    return fit;
}

} // namespace asset
