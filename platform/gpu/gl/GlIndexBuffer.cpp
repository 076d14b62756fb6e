/*
 * Implements an index buffer over a GlBufferStorage, which does the locking and unlocking, and
 * keeps the creation parameters for GetDesc.
 */
#include "platform/gpu/gl/GlIndexBuffer.h"

#include "platform/gpu/gl/GlDevice.h"

namespace gpu::gl {

// Only the dynamic usage bit reaches the storage; the full usage value is kept for GetDesc.
GlIndexBuffer::GlIndexBuffer(GlDevice& device, std::uint32_t length, std::uint32_t usage,
                             D3DFORMAT format, D3DPOOL pool)
    : GlChild(device, pool == D3DPOOL_DEFAULT), storage_(length, (usage & D3DUSAGE_DYNAMIC) != 0),
      usage_(usage), format_(format), pool_(pool) {}

// The body runs before storage_ is destroyed, so the name can still be read.
GlIndexBuffer::~GlIndexBuffer() {
    device().forgetBuffer(storage_.name());
}

HRESULT GlIndexBuffer::Lock(std::uint32_t offset, std::uint32_t size, void** data,
                            std::uint32_t flags) {
    return storage_.lock(offset, size, data, flags);
}

// Without a current context the storage's unlock is not attempted.
HRESULT GlIndexBuffer::Unlock() {
    if (!device().makeCurrent())
        return D3DERR_DEVICELOST;
    return storage_.unlock();
}

HRESULT GlIndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* desc) {
    if (!desc)
        return D3DERR_INVALIDCALL;
    desc->Format = format_;
    desc->Type = D3DRTYPE_INDEXBUFFER;
    desc->Usage = usage_;
    desc->Pool = pool_;
    desc->Size = storage_.size();
    return D3D_OK;
}

} // namespace gpu::gl
