/*
 * Hands out pointers into a buffer's bytes, one lock at a time.
 */
#include "platform/gpu/recording/BufferStore.h"

namespace gpu::recording {

HRESULT BufferStore::lock(std::uint32_t offset, std::uint32_t size, void** data) {
    if (!data) {
        return D3DERR_INVALIDCALL;
    }
    *data = nullptr;
    // Added in 64 bits: in 32 bits, offset 16 with size 4294967295 would wrap to 15 and pass the
    // check.
    const std::uint64_t end = static_cast<std::uint64_t>(offset) + size;
    if (locked_ || offset >= bytes_.size() || end > bytes_.size()) {
        return D3DERR_INVALIDCALL;
    }
    *data = bytes_.data() + offset;
    locked_ = true;
    return D3D_OK;
}

HRESULT BufferStore::unlock() {
    if (!locked_) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = false;
    return D3D_OK;
}

} // namespace gpu::recording
