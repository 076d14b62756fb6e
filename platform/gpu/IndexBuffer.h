#pragma once

#include "platform/gpu/Resource.h"

namespace gpu {

// 16-bit (D3DFMT_INDEX16) or 32-bit (D3DFMT_INDEX32) vertex indices.
class IndexBuffer : public Resource {
public:
    // As VertexBuffer::Lock.
    virtual HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data,
                         std::uint32_t flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) = 0;
};

} // namespace gpu
