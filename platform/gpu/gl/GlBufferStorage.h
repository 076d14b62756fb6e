#pragma once

#include "platform/gpu/Result.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace gpu::gl {

class GlStateCache;

// The memory of a vertex or index buffer: a GL buffer object and a copy in main
// memory that locks hand out. Unlock uploads the locked range (after orphaning the
// GL storage for a discarding lock, so a pending draw is never waited for).
class GlBufferStorage {
public:
    GlBufferStorage(std::uint32_t size, bool dynamic);
    ~GlBufferStorage();
    GlBufferStorage(const GlBufferStorage&) = delete;
    GlBufferStorage& operator=(const GlBufferStorage&) = delete;

    HRESULT lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags);
    HRESULT unlock();

    GLuint name() const { return name_; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(memory_.size()); }
    bool locked() const { return locked_; }

private:
    std::vector<std::uint8_t> memory_;
    GLuint name_ = 0;
    GLenum usage_;
    bool locked_ = false;
    std::uint32_t lockOffset_ = 0;
    std::uint32_t lockSize_ = 0;
    std::uint32_t lockFlags_ = 0;
};

} // namespace gpu::gl
