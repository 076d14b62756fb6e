/*
 * Gives the holder of a vertex range access to its bytes: lock goes through the manager, which
 * picks the lock flags, while unlock goes straight to the buffer. Both test valid_ first, because
 * the manager and the proxy behind buffer_ may be gone once it is false.
 */
#include "renderer/gfx/geometry/VertexChunk.h"

#include "engine/console/EDXError.h"
#include "platform/gpu/VertexBuffer.h"
#include "renderer/gfx/geometry/ChunkManager.h"

namespace trelis {

VertexChunk::VertexChunk(ChunkManager& manager, const ResourceProxy<gpu::VertexBuffer>& buffer,
                         std::int32_t offset, std::int32_t size, std::int32_t stride)
    : manager_(&manager), buffer_(&buffer), offset_(offset), size_(size), stride_(stride) {}

std::uint32_t VertexChunk::AddRef() noexcept {
    return ++references_;
}

std::uint32_t VertexChunk::Release() noexcept {
    // Kept in a local because references_ no longer exists after the delete.
    const std::uint32_t remaining = --references_;
    if (remaining == 0) {
        delete this;
    }
    return remaining;
}

gpu::VertexBuffer* VertexChunk::buffer() const noexcept {
    return valid_ ? buffer_->object : nullptr;
}

void* VertexChunk::lock() {
    if (!valid_) {
        throwDXError(gpu::D3DERR_INVALIDCALL, "failed to lock vertex buffer");
    }
    return manager_->lock(offset_, size_);
}

void VertexChunk::unlock() {
    if (gpu::VertexBuffer* vertexBuffer = buffer()) {
        vertexBuffer->Unlock();
    }
}

} // namespace trelis
