/*
 * Gives a surface its storage and lets callers lock it. A surface that belongs to a GlTexture owns
 * nothing: it passes counting, binding, description and locking to that texture, so those methods
 * test container_ first. The others get their storage from allocate() in the constructor, which
 * calls GL and so needs the context to be current for every kind but Memory. GL storage cannot be
 * addressed directly, so a lockable colour buffer keeps memory_ as a staging copy, which LockRect
 * fills from GL and UnlockRect sends back.
 */
#include "platform/gpu/gl/GlSurface.h"

#include "platform/gpu/FormatInfo.h"
#include "platform/gpu/gl/GlDevice.h"
#include "platform/gpu/gl/GlFormat.h"
#include "platform/gpu/gl/GlTexture.h"

namespace gpu::gl {

// container_ is a plain pointer because the texture owns this surface and outlives it. Size and
// format are taken from the level, and allocate() is not called since the pixels are the
// texture's.
GlSurface::GlSurface(GlTexture& texture, std::uint32_t level)
    : GlChild(texture.device(), DeviceOwned{}), container_(&texture), level_(level),
      kind_(Kind::TextureLevel), width_(texture.width(level)), height_(texture.height(level)),
      format_(texture.format()), glFormat_(glFormat(texture.format())) {}

GlSurface::GlSurface(GlDevice& device, Kind kind, std::uint32_t width, std::uint32_t height,
                     D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample, std::uint32_t quality,
                     std::uint32_t samples, bool lockable, D3DPOOL pool)
    : GlChild(device, pool == D3DPOOL_DEFAULT), kind_(kind), width_(width), height_(height),
      format_(format), multiSample_(multiSample), quality_(quality), samples_(samples),
      lockable_(lockable), pool_(pool), glFormat_(glFormat(format)) {
    allocate();
}

GlSurface::GlSurface(GlDevice& device, SwapChainBuffer, Kind kind, std::uint32_t width,
                     std::uint32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                     std::uint32_t quality, std::uint32_t samples, bool lockable)
    : GlChild(device, DeviceOwned{}), kind_(kind), width_(width), height_(height), format_(format),
      multiSample_(multiSample), quality_(quality), samples_(samples), lockable_(lockable),
      glFormat_(glFormat(format)) {
    allocate();
}

GlSurface::~GlSurface() {
    // Comes before the early return so that it also runs for level and memory surfaces, which own
    // no GL object, and when the context cannot be made current.
    device().forgetSurface(*this);
    if ((texture_ == 0 && renderbuffer_ == 0) || !device().makeCurrent())
        return;
    if (texture_ != 0) {
        // GL may hand the freed name to a later texture; a stale cache entry would then match it
        // and the needed bind would be skipped.
        device().cache().forgetTexture(texture_);
        glDeleteTextures(1, &texture_);
    }
    if (renderbuffer_ != 0)
        glDeleteRenderbuffers(1, &renderbuffer_);
}

void GlSurface::allocate() {
    if (kind_ == Kind::Memory) {
        // The cast makes the product size_t, so a large surface does not wrap at 32 bits. 64 x 32
        // at 4 bytes a pixel gives 256 * 32 = 8192 bytes.
        memory_.resize(static_cast<std::size_t>(pitch()) * height_);
        return;
    }
    const GLsizei w = static_cast<GLsizei>(width_);
    const GLsizei h = static_cast<GLsizei>(height_);
    if (kind_ == Kind::Color && samples_ == 0) {
        glGenTextures(1, &texture_);
        device().cache().bindTexture(GlDevice::UPLOAD_UNIT, texture_);
        // Only level 0 exists. With GL's default maximum level the texture would count as
        // incomplete under a mipmapping filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat_->internalFormat), w, h, 0,
                     glFormat_->format, glFormat_->type, nullptr);
        // Without this copy memory_ stays empty, which is how LockRect recognises a colour buffer
        // that may not be locked.
        if (lockable_)
            memory_.resize(static_cast<std::size_t>(pitch()) * height_);
        return;
    }
    // Depth-stencil buffers and multisampled colour buffers end up here. They get no memory_, so
    // they cannot be locked even if lockable_ is set.
    glGenRenderbuffers(1, &renderbuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
    if (samples_ > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(samples_),
                                         glFormat_->internalFormat, w, h);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, glFormat_->internalFormat, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

std::uint32_t GlSurface::pitch() const {
    return width_ * formatBytesPerPixel(format_);
}

// A reference to a level is a reference to its texture, so holding the surface keeps the whole
// texture alive.
std::uint32_t GlSurface::AddRef() {
    return container_ ? container_->AddRef() : GlChild::AddRef();
}

std::uint32_t GlSurface::Release() {
    return container_ ? container_->Release() : GlChild::Release();
}

HRESULT GlSurface::GetDevice(Device** out) {
    return container_ ? container_->GetDevice(out) : GlChild::GetDevice(out);
}

void GlSurface::bind() {
    if (container_)
        container_->bind();
    else
        GlChild::bind();
}

void GlSurface::unbind() {
    if (container_)
        container_->unbind();
    else
        GlChild::unbind();
}

bool GlSurface::isColorTarget() const {
    if (kind_ == Kind::Color)
        return true;
    return kind_ == Kind::TextureLevel && (container_->usage() & D3DUSAGE_RENDERTARGET) != 0;
}

// A level surface has both of its own names at 0, so the container has to be tested before them.
void GlSurface::attach(GLenum target, GLenum attachment) const {
    if (container_)
        glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D, container_->name(),
                               static_cast<GLint>(level_));
    else if (texture_ != 0)
        glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D, texture_, 0);
    else
        glFramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, renderbuffer_);
}

HRESULT GlSurface::GetDesc(D3DSURFACE_DESC* desc) {
    if (!desc)
        return D3DERR_INVALIDCALL;
    if (container_)
        return container_->GetLevelDesc(level_, desc);
    desc->Format = format_;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = kind_ == Kind::Color          ? D3DUSAGE_RENDERTARGET
                  : kind_ == Kind::DepthStencil ? D3DUSAGE_DEPTHSTENCIL
                                                : 0;
    desc->Pool = pool_;
    desc->MultiSampleType = multiSample_;
    desc->MultiSampleQuality = quality_;
    desc->Width = width_;
    desc->Height = height_;
    return D3D_OK;
}

HRESULT GlSurface::LockRect(D3DLOCKED_RECT* locked, const os::Rect* rect, std::uint32_t flags) {
    if (container_)
        return container_->LockRect(level_, locked, rect, flags);
    if (!locked || locked_ || memory_.empty())
        return D3DERR_INVALIDCALL;
    const os::Rect area =
        rect ? *rect : os::Rect{0, 0, static_cast<int>(width_), static_cast<int>(height_)};
    // The right and bottom edges are exclusive, so right may equal the width. Empty and inverted
    // rectangles are refused.
    if (area.left < 0 || area.top < 0 || area.right > static_cast<int>(width_) ||
        area.bottom > static_cast<int>(height_) || area.left >= area.right ||
        area.top >= area.bottom)
        return D3DERR_INVALIDCALL;
    if (kind_ == Kind::Color) {
        if (!device().makeCurrent())
            return D3DERR_DEVICELOST;
        // Drawing may have changed the GL texture since the last lock, so the whole copy is
        // refreshed. This happens before locked_ is set, so a lost context leaves the surface
        // unlocked.
        device().readSurface(*this, memory_.data());
    }
    locked_ = true;
    lockFlags_ = flags;
    locked->Pitch = static_cast<std::int32_t>(pitch());
    // For a 64 pixel wide surface at 4 bytes a pixel, left 10 and top 2 give 2 * 256 + 10 * 4 =
    // 552 bytes from the start.
    locked->pBits = memory_.data() + static_cast<std::size_t>(area.top) * pitch() +
                    static_cast<std::size_t>(area.left) * formatBytesPerPixel(format_);
    return D3D_OK;
}

HRESULT GlSurface::UnlockRect() {
    if (container_)
        return container_->UnlockRect(level_);
    if (!locked_)
        return D3DERR_INVALIDCALL;
    // Cleared before the upload, so the lock ends even when the context cannot be made current.
    locked_ = false;
    if (kind_ == Kind::Color && (lockFlags_ & D3DLOCK_READONLY) == 0) {
        if (!device().makeCurrent())
            return D3DERR_DEVICELOST;
        // The full surface is sent, whatever rectangle was locked; LockRect filled all of memory_,
        // so the rows outside it hold valid pixels too.
        device().cache().bindTexture(GlDevice::UPLOAD_UNIT, texture_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width_),
                        static_cast<GLsizei>(height_), glFormat_->format, glFormat_->type,
                        memory_.data());
    }
    return D3D_OK;
}

} // namespace gpu::gl
