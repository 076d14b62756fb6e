#pragma once

#include "resource/ResourceProxy.h"

#include <cstdint>

namespace gpu {
class VertexBuffer;
}

namespace trelis {

class ChunkManager;

// A piece of a dynamic vertex buffer: `size` bytes at `offset`, holding
// vertices of `stride` bytes. Reference-counted (AddRef/Release, so
// gpu::Ref<VertexChunk> holds one); the manager holds one reference while the
// chunk is listed. A chunk turns invalid when its buffer is emptied (device
// reset, wrap to the start, manager destroyed); its holder then asks for a new
// one. An invalid chunk never touches the manager or the buffer again.
class VertexChunk {
public:
    // Made by the manager with a count of 1.
    VertexChunk(ChunkManager& manager, const ResourceProxy<gpu::VertexBuffer>& buffer,
                std::int32_t offset, std::int32_t size, std::int32_t stride);
    VertexChunk(const VertexChunk&) = delete;
    VertexChunk& operator=(const VertexChunk&) = delete;

    std::uint32_t AddRef() noexcept;
    std::uint32_t Release() noexcept;

    bool valid() const noexcept { return valid_; }
    // Clears the valid flag for good.
    void invalidate() noexcept { valid_ = false; }

    std::int32_t offset() const noexcept { return offset_; }
    std::int32_t size() const noexcept { return size_; }
    std::int32_t stride() const noexcept { return stride_; }
    // The index of the chunk's first vertex in the buffer (offsets are whole strides).
    std::int32_t startVertex() const noexcept { return offset_ / stride_; }
    std::int32_t vertexCount() const noexcept { return size_ / stride_; }

    // The buffer to draw from while the chunk is valid, else none.
    gpu::VertexBuffer* buffer() const noexcept;

    // Locks the chunk's bytes through the manager's lock. Raises
    // trelis::EDXError "failed to lock vertex buffer" when the lock fails or
    // the chunk is invalid.
    void* lock();
    // Unlocks the buffer after lock(); nothing on an invalid chunk.
    void unlock();

private:
    ~VertexChunk() = default;

    ChunkManager* manager_;
    const ResourceProxy<gpu::VertexBuffer>* buffer_;
    std::int32_t offset_;
    std::int32_t size_;
    std::int32_t stride_;
    std::uint32_t references_ = 1;
    bool valid_ = true;
};

} // namespace trelis
