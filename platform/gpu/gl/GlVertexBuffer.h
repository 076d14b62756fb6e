/*
 * Describes a vertex buffer whose bytes live in a GlBufferStorage, next to the values it was
 * created with and the vertex layout derived from its FVF. Callers fill it between Lock and
 * Unlock; the name, size and layout are what drawing code needs to read from it.
 */
#pragma once

#include "platform/gpu/VertexBuffer.h"
#include "platform/gpu/gl/GlBufferStorage.h"
#include "platform/gpu/gl/GlChild.h"

#include <vector>

namespace gpu::gl {

class GlVertexBuffer final : public GlChild<VertexBuffer> {
public:
    GlVertexBuffer(GlDevice& device, std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                   D3DPOOL pool);
    ~GlVertexBuffer() override;

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
    HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data,
                 std::uint32_t flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

    GLuint name() const { return storage_.name(); }
    std::uint32_t size() const { return storage_.size(); }
    // The layout the buffer carries (from its FVF), empty when made with FVF 0.
    const std::vector<D3DVERTEXELEMENT9>& layout() const { return layout_; }
    std::uint32_t fvf() const { return fvf_; }

private:
    GlBufferStorage storage_;
    std::uint32_t usage_;
    std::uint32_t fvf_;
    D3DPOOL pool_;
    // Filled at most once, in the constructor, so it stays in step with fvf_.
    std::vector<D3DVERTEXELEMENT9> layout_;
};

} // namespace gpu::gl
