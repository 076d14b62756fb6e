#pragma once

#include <cstdint>
#include <cstdio>

namespace asset {

// Whether every chunk of a PNG file, up to its end chunk, fits in the bytes the
// file has left. The decoder sizes its buffer for compressed data from the
// chunk lengths before reading them, so one length past the end of a file of a
// hundred bytes makes it allocate gigabytes. Leaves the file at its start.
bool pngChunksFit(std::FILE* file, std::uint64_t fileSize);

} // namespace asset
