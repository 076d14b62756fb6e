/*
 * Holds a mipmapped texture as up to two copies: pixels in memory for textures that can be locked,
 * and a GL texture for pools other than system memory and scratch. LockRect hands out a pointer
 * into the memory copy and records the rectangle, and UnlockRect uploads the rows it covers. Each
 * level is locked on its own. Surfaces for single levels are made on request, belong to the
 * texture and send their locks back here.
 */
#include "platform/gpu/gl/GlTexture.h"

#include "platform/gpu/FormatInfo.h"
#include "platform/gpu/gl/GlDevice.h"
#include "platform/gpu/gl/GlFormat.h"
#include "platform/gpu/gl/GlSurface.h"

namespace gpu::gl {

GlTexture::GlTexture(GlDevice& device, std::uint32_t width, std::uint32_t height,
                     std::uint32_t levels, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool)
    : GlChild(device, pool == D3DPOOL_DEFAULT), width_(width), height_(height), levels_(levels),
      usage_(usage), format_(format), pool_(pool), glFormat_(glFormat(format)), levelData_(levels) {
    // Textures in the default pool have a memory copy only when they are dynamic. For the rest the
    // level memory stays empty, and LockRect refuses them.
    const bool lockable = pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC) != 0;
    if (lockable)
        for (std::uint32_t level = 0; level < levels_; ++level)
            levelData_[level].memory.resize(static_cast<std::size_t>(pitch(level)) *
                                            this->height(level));
    // These pools live in memory only. name_ stays 0, which tells UnlockRect and the destructor
    // that there is nothing in GL to update or delete.
    if (pool == D3DPOOL_SYSTEMMEM || pool == D3DPOOL_SCRATCH)
        return;
    glGenTextures(1, &name_);
    GlStateCache& cache = device.cache();
    cache.bindTexture(GlDevice::UPLOAD_UNIT, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // GL then expects exactly the levels created below. A texture of one level gets a maximum of 0
    // and is complete without smaller mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels_ - 1));
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, glFormat_->swizzle);
    for (std::uint32_t level = 0; level < levels_; ++level) {
        // The resized memory is zeroed, so a lockable texture starts with the same content in both
        // copies. With a null pointer GL only reserves the storage and its content is undefined.
        const void* pixels = lockable ? levelData_[level].memory.data() : nullptr;
        glTexImage2D(
            GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(glFormat_->internalFormat),
            static_cast<GLsizei>(this->width(level)), static_cast<GLsizei>(this->height(level)), 0,
            glFormat_->format, glFormat_->type, pixels);
    }
}

GlTexture::~GlTexture() {
    if (name_ != 0 && device().makeCurrent()) {
        // Must precede the deletion, because GL can reuse the name and the cache would then take a
        // new texture for one already bound.
        device().cache().forgetTexture(name_);
        glDeleteTextures(1, &name_);
    }
}

std::uint32_t GlTexture::width(std::uint32_t level) const {
    return levelSize(width_, level);
}

std::uint32_t GlTexture::height(std::uint32_t level) const {
    return levelSize(height_, level);
}

std::uint32_t GlTexture::pitch(std::uint32_t level) const {
    return width(level) * formatBytesPerPixel(format_);
}

HRESULT GlTexture::GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc) {
    if (!desc || level >= levels_)
        return D3DERR_INVALIDCALL;
    desc->Format = format_;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = usage_;
    desc->Pool = pool_;
    desc->MultiSampleType = D3DMULTISAMPLE_NONE;
    desc->MultiSampleQuality = 0;
    desc->Width = width(level);
    desc->Height = height(level);
    return D3D_OK;
}

HRESULT GlTexture::GetSurfaceLevel(std::uint32_t level, Surface** surface) {
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (level >= levels_)
        return D3DERR_INVALIDCALL;
    Level& data = levelData_[level];
    // Made once and kept, so repeated calls for a level return the same surface. The AddRef below
    // raises the texture's own count.
    if (!data.surface)
        data.surface = std::make_unique<GlSurface>(*this, level);
    data.surface->AddRef();
    *surface = data.surface.get();
    return D3D_OK;
}

HRESULT GlTexture::LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const os::Rect* rect,
                            std::uint32_t flags) {
    if (!locked || level >= levels_)
        return D3DERR_INVALIDCALL;
    Level& data = levelData_[level];
    if (data.memory.empty() || data.locked)
        return D3DERR_INVALIDCALL;
    const os::Rect whole{0, 0, static_cast<int>(width(level)), static_cast<int>(height(level))};
    const os::Rect area = rect ? *rect : whole;
    if (area.left < 0 || area.top < 0 || area.right > whole.right || area.bottom > whole.bottom ||
        area.left >= area.right || area.top >= area.bottom)
        return D3DERR_INVALIDCALL;
    data.locked = true;
    data.lockFlags = flags;
    // Kept because UnlockRect receives no rectangle and needs these rows for the upload.
    data.lockRect = area;
    const std::uint32_t rowBytes = pitch(level);
    locked->Pitch = static_cast<std::int32_t>(rowBytes);
    // In a level 128 pixels wide at 4 bytes a pixel, top 3 and left 5 give 3 * 512 + 5 * 4 = 1556
    // bytes.
    locked->pBits = data.memory.data() + static_cast<std::size_t>(area.top) * rowBytes +
                    static_cast<std::size_t>(area.left) * formatBytesPerPixel(format_);
    return D3D_OK;
}

HRESULT GlTexture::UnlockRect(std::uint32_t level) {
    if (level >= levels_ || !levelData_[level].locked)
        return D3DERR_INVALIDCALL;
    Level& data = levelData_[level];
    data.locked = false;
    // Read-only locks and textures without a GL copy have nothing to send.
    if (name_ != 0 && (data.lockFlags & D3DLOCK_READONLY) == 0) {
        if (!device().makeCurrent())
            return D3DERR_DEVICELOST;
        upload(level, data.lockRect.top, data.lockRect.bottom);
    }
    return D3D_OK;
}

// Sends whole rows from top up to but not including bottom, so the source is contiguous and needs
// no row length setting. A lock from (10, 4) to (20, 8) uploads rows 4 to 7 at full width. The
// context must already be current.
void GlTexture::upload(std::uint32_t level, int top, int bottom) {
    device().cache().bindTexture(GlDevice::UPLOAD_UNIT, name_);
    const Level& data = levelData_[level];
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, top,
                    static_cast<GLsizei>(width(level)), bottom - top, glFormat_->format,
                    glFormat_->type,
                    data.memory.data() + static_cast<std::size_t>(top) * pitch(level));
}

} // namespace gpu::gl
