#pragma once

#include "platform/gpu/Ref.h"
#include "renderer/gfx/geometry/ChunkManager.h"
#include "renderer/gfx/geometry/VertexChunk.h"
#include "resource/DeviceResource.h"
#include "resource/ResourceProxy.h"

#include <cstdint>
#include <vector>

namespace gpu {
class VertexBuffer;
}

namespace trelis {

// One large dynamic vertex buffer (default pool) for geometry the processor
// writes every frame, handed out in chunks. The buffer exists from each
// onDeviceRestored to the next onDeviceInvalidated; chunks handed out before an
// invalidation turn invalid with it.
//
// Chunks are appended at increasing offsets, each starting at a whole multiple
// of its vertex stride. A request that does not fit behind the last chunk wraps
// to offset 0: the chunks handed out so far turn invalid, and the first lock at
// offset 0 discards the buffer's contents (see lock).
class DynamicVBManager : public ChunkManager, public DeviceResource {
public:
    explicit DynamicVBManager(std::int32_t capacity);
    ~DynamicVBManager() override;
    DynamicVBManager(const DynamicVBManager&) = delete;
    DynamicVBManager& operator=(const DynamicVBManager&) = delete;

    // Locks `size` bytes at `offset`: with D3DLOCK_DISCARD at offset 0 and
    // D3DLOCK_NOOVERWRITE at any other offset. Size 0 gives null and locks
    // nothing. Raises trelis::EDXError "failed to lock vertex buffer" with the
    // device's result code when the lock fails, and with D3DERR_INVALIDCALL when
    // there is no buffer (device not restored).
    void* lock(std::int32_t offset, std::int32_t size) override;

    // A chunk of `size` bytes for vertices of `stride` bytes, or none when there
    // is no buffer or the request is empty or larger than the capacity.
    gpu::Ref<VertexChunk> takeChunk(std::int32_t size, std::int32_t stride);

    // Nothing.
    void onDeviceCreated() override;
    // Creates the buffer unless it exists. Raises trelis::EDXError "failed to
    // create vertex buffer" with the device's result code.
    void onDeviceRestored() override;
    // Invalidates and drops every chunk, empties the buffer, releases it.
    void onDeviceInvalidated() override;
    // Nothing.
    void onDeviceDeleted() override;

    std::int32_t capacity() const noexcept { return capacity_; }
    // Bytes handed out since the buffer was last emptied.
    std::int32_t used() const noexcept { return used_; }
    const ResourceProxy<gpu::VertexBuffer>& buffer() const noexcept { return buffer_; }
    std::size_t chunkCount() const noexcept { return chunks_.size(); }

private:
    // Invalidates every listed chunk, drops the references, sets used to 0.
    void dropChunks() noexcept;

    ResourceProxy<gpu::VertexBuffer> buffer_;
    const std::int32_t capacity_;
    std::int32_t used_ = 0;
    std::vector<gpu::Ref<VertexChunk>> chunks_;
};

} // namespace trelis
