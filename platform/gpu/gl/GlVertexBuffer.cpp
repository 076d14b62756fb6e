/*
 * Puts the vertex buffer interface on top of a GlBufferStorage: locking, unlocking and the size go
 * through to the storage, while usage, FVF and pool are kept as given so that GetDesc can report
 * them.
 */
#include "platform/gpu/gl/GlVertexBuffer.h"

#include "platform/gpu/gl/GlDevice.h"

namespace gpu::gl {

GlVertexBuffer::GlVertexBuffer(GlDevice& device, std::uint32_t length, std::uint32_t usage,
                               std::uint32_t fvf, D3DPOOL pool)
    : GlChild(device, pool == D3DPOOL_DEFAULT), storage_(length, (usage & D3DUSAGE_DYNAMIC) != 0),
      usage_(usage), fvf_(fvf), pool_(pool) {
    if (fvf != 0)
        declarationFromFvf(fvf, layout_);
}

GlVertexBuffer::~GlVertexBuffer() {
    // The body runs before storage_ is destroyed, so the name passed on is still the buffer's own.
    device().forgetBuffer(storage_.name());
}

HRESULT GlVertexBuffer::Lock(std::uint32_t offset, std::uint32_t size, void** data,
                             std::uint32_t flags) {
    return storage_.lock(offset, size, data, flags);
}

HRESULT GlVertexBuffer::Unlock() {
    // The context has to be current before the storage is unlocked; when that fails, storage_ is
    // not told of the unlock.
    if (!device().makeCurrent())
        return D3DERR_DEVICELOST;
    return storage_.unlock();
}

HRESULT GlVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
    if (!desc)
        return D3DERR_INVALIDCALL;
    desc->Format = D3DFMT_VERTEXDATA;
    desc->Type = D3DRTYPE_VERTEXBUFFER;
    desc->Usage = usage_;
    desc->Pool = pool_;
    desc->Size = storage_.size();
    desc->FVF = fvf_;
    return D3D_OK;
}

} // namespace gpu::gl
