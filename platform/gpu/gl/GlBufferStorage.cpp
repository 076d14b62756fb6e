/*
 * Stores a buffer twice, in main memory and in GL, with locks writing to the first copy and unlock
 * bringing the second up to date. One lock may be open at a time, and its range and flags are kept
 * until unlock needs them. The constructor and an unlock that uploads need the GL context to be
 * current.
 */
#include "platform/gpu/gl/GlBufferStorage.h"

#include "platform/gpu/ResourceTypes.h"

namespace gpu::gl {

GlBufferStorage::GlBufferStorage(std::uint32_t size, bool dynamic)
    : memory_(size), usage_(dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW) {
    glGenBuffers(1, &name_);
    // The copy-write target leaves the array and element buffer bindings of draws alone.
    glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
    glBufferData(GL_COPY_WRITE_BUFFER, size, memory_.data(), usage_);
}

GlBufferStorage::~GlBufferStorage() {
    glDeleteBuffers(1, &name_);
}

HRESULT GlBufferStorage::lock(std::uint32_t offset, std::uint32_t size, void** data,
                              std::uint32_t flags) {
    if (!data)
        return D3DERR_INVALIDCALL;
    *data = nullptr;
    if (locked_ || offset > memory_.size())
        return D3DERR_INVALIDCALL;
    // Size 0 means everything from the offset on: offset 64 in a buffer of 256 bytes locks 192.
    if (size == 0)
        size = static_cast<std::uint32_t>(memory_.size()) - offset;
    // The difference cannot wrap, since the offset was checked against the size above.
    if (size > memory_.size() - offset)
        return D3DERR_INVALIDCALL;
    locked_ = true;
    lockOffset_ = offset;
    lockSize_ = size;
    lockFlags_ = flags;
    *data = memory_.data() + offset;
    return D3D_OK;
}

HRESULT GlBufferStorage::unlock() {
    if (!locked_)
        return D3DERR_INVALIDCALL;
    locked_ = false;
    if (lockFlags_ & D3DLOCK_READONLY)
        return D3D_OK;
    glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
    if (lockFlags_ & D3DLOCK_DISCARD)
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(memory_.size()), nullptr,
                     usage_);
    // After a discard only the locked range is defined, as the caller expects.
    if (lockSize_ > 0)
        glBufferSubData(GL_COPY_WRITE_BUFFER, lockOffset_, lockSize_, memory_.data() + lockOffset_);
    return D3D_OK;
}

} // namespace gpu::gl
