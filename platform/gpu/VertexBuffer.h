#pragma once

#include "platform/gpu/Resource.h"

namespace gpu {

// Vertex data. A buffer made with a non-zero FVF carries that vertex layout: a draw
// whose stream 0 is such a buffer reads its vertices by the buffer's layout (so a
// mesh draws with its own layout whatever the device's current FVF or declaration);
// buffers made with FVF 0 are read by the device's declaration, else its FVF.
class VertexBuffer : public Resource {
public:
    // Locks size bytes from offset (size 0: to the end). D3DLOCK_DISCARD gives fresh
    // memory for the whole buffer (dynamic buffers), D3DLOCK_NOOVERWRITE promises not
    // to touch data a pending draw uses, D3DLOCK_READONLY reads. Locking a locked
    // buffer or a range past its end fails with D3DERR_INVALIDCALL.
    virtual HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data,
                         std::uint32_t flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) = 0;
};

} // namespace gpu
