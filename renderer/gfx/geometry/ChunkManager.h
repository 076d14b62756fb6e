#pragma once

#include <cstdint>

namespace trelis {

// Base of a buffer that hands out pieces (chunks) and locks them.
class ChunkManager {
public:
    virtual ~ChunkManager() = default;
    // Locks `size` bytes at `offset` of the buffer and returns the memory.
    virtual void* lock(std::int32_t offset, std::int32_t size) = 0;
};

} // namespace trelis
