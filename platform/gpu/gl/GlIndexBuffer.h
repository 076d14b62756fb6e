/*
 * Declares the index buffer resource, whose draw-side accessors derive the GL index type and byte
 * size from its format.
 */
#pragma once

#include "platform/gpu/IndexBuffer.h"
#include "platform/gpu/gl/GlBufferStorage.h"
#include "platform/gpu/gl/GlChild.h"

namespace gpu::gl {

class GlIndexBuffer final : public GlChild<IndexBuffer> {
public:
    GlIndexBuffer(GlDevice& device, std::uint32_t length, std::uint32_t usage, D3DFORMAT format,
                  D3DPOOL pool);
    ~GlIndexBuffer() override;

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
    HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data,
                 std::uint32_t flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;

    GLuint name() const { return storage_.name(); }
    std::uint32_t size() const { return storage_.size(); }
    // Must agree with indexType: D3DFMT_INDEX32 means 4 bytes and any other format 2, so the third
    // index of a 16-bit buffer starts at byte 4.
    std::uint32_t indexSize() const { return format_ == D3DFMT_INDEX32 ? 4 : 2; }
    GLenum indexType() const {
        return format_ == D3DFMT_INDEX32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    }

private:
    // Owned by value, so it is destroyed together with this object.
    GlBufferStorage storage_;
    std::uint32_t usage_;
    D3DFORMAT format_;
    D3DPOOL pool_;
};

} // namespace gpu::gl
