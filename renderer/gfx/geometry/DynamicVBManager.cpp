/*
 * Hands out ranges of one dynamic vertex buffer from front to back, starting over at offset 0 when
 * the rest is too small. takeChunk only reserves a range; the bytes are locked later through the
 * chunk, which calls back into lock here. An invalidation ends the chunks and the buffer together,
 * and takeChunk gives an empty reference until onDeviceRestored has made a buffer again.
 */
#include "renderer/gfx/geometry/DynamicVBManager.h"

#include "engine/console/EDXError.h"
#include "engine/records/CurrentDevice.h"
#include "platform/gpu/Device.h"
#include "platform/gpu/VertexBuffer.h"

namespace trelis {

DynamicVBManager::DynamicVBManager(std::int32_t capacity) : capacity_(capacity) {}

DynamicVBManager::~DynamicVBManager() {
    dropChunks();
    // The last onDeviceInvalidated released the buffer; one still held would leak.
    releaseObject(buffer_);
}

void* DynamicVBManager::lock(std::int32_t offset, std::int32_t size) {
    if (size == 0) {
        return nullptr;
    }
    if (!buffer_.object) {
        throwDXError(gpu::D3DERR_INVALIDCALL, "failed to lock vertex buffer");
    }
    // D3DLOCK_NOOVERWRITE promises the device that bytes handed out earlier stay untouched;
    // takeChunk's ranges do not overlap until it wraps.
    const std::uint32_t flags = offset == 0 ? gpu::D3DLOCK_DISCARD : gpu::D3DLOCK_NOOVERWRITE;
    void* data = nullptr;
    const gpu::HRESULT result = buffer_.object->Lock(
        static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size), &data, flags);
    if (gpu::FAILED(result)) {
        throwDXError(result, "failed to lock vertex buffer");
    }
    return data;
}

gpu::Ref<VertexChunk> DynamicVBManager::takeChunk(std::int32_t size, std::int32_t stride) {
    if (!buffer_.object || size <= 0 || stride <= 0 || size > capacity_) {
        return {};
    }
    // Rounds used_ up to a whole stride so that startVertex divides exactly: used_ 100 with stride
    // 32 gives 131 / 32 * 32 = 128. The 64-bit sum cannot overflow near the capacity limit.
    const std::int64_t aligned = (static_cast<std::int64_t>(used_) + stride - 1) / stride * stride;
    std::int32_t offset = static_cast<std::int32_t>(aligned);
    if (aligned + size > capacity_) {
        dropChunks();
        offset = 0;
    }
    auto chunk =
        gpu::Ref<VertexChunk>::adopt(new VertexChunk(*this, buffer_, offset, size, stride));
    chunks_.push_back(chunk);
    used_ = offset + size;
    return chunk;
}

void DynamicVBManager::onDeviceCreated() {}

void DynamicVBManager::onDeviceRestored() {
    if (buffer_.object) {
        return;
    }
    gpu::Device* device = currentDevice();
    if (!device) {
        throwDXError(gpu::D3DERR_INVALIDCALL, "failed to create vertex buffer");
    }
    const gpu::HRESULT result = device->CreateVertexBuffer(
        static_cast<std::uint32_t>(capacity_), gpu::D3DUSAGE_DYNAMIC | gpu::D3DUSAGE_WRITEONLY, 0,
        gpu::D3DPOOL_DEFAULT, &buffer_.object, nullptr);
    if (gpu::FAILED(result)) {
        // A null object lets the next restore try again instead of returning early.
        buffer_.object = nullptr;
        throwDXError(result, "failed to create vertex buffer");
    }
}

void DynamicVBManager::onDeviceInvalidated() {
    dropChunks();
    releaseObject(buffer_);
}

void DynamicVBManager::onDeviceDeleted() {}

void DynamicVBManager::dropChunks() noexcept {
    for (const gpu::Ref<VertexChunk>& chunk : chunks_) {
        // Holders may keep a chunk after the list lets go, so it is marked while the list still
        // reaches it.
        chunk->invalidate();
    }
    chunks_.clear();
    used_ = 0;
}

} // namespace trelis
