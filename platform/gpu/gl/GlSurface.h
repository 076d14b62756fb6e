#pragma once

#include "platform/gpu/Surface.h"
#include "platform/gpu/gl/GlChild.h"

#include <epoxy/gl.h>

#include <vector>

namespace gpu::gl {

struct GlFormat;
class GlTexture;

// A surface: a level of a texture (sharing the texture's count and bindings), a
// colour buffer of its own (a one-level GL texture, or a renderbuffer when
// multisampled), a depth-stencil renderbuffer, or plain memory.
class GlSurface final : public GlChild<Surface> {
public:
    enum class Kind { TextureLevel, Color, DepthStencil, Memory };

    // A level of a texture.
    GlSurface(GlTexture& texture, std::uint32_t level);
    // A colour or depth-stencil buffer made by a Create call (one reference).
    GlSurface(GlDevice& device, Kind kind, std::uint32_t width, std::uint32_t height,
              D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample, std::uint32_t quality,
              std::uint32_t samples, bool lockable, D3DPOOL pool);
    // A buffer of the device's swap chain (unreferenced, destroyed by the device).
    struct SwapChainBuffer {};
    GlSurface(GlDevice& device, SwapChainBuffer, Kind kind, std::uint32_t width,
              std::uint32_t height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
              std::uint32_t quality, std::uint32_t samples, bool lockable);
    ~GlSurface() override;

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    HRESULT GetDevice(Device** device) override;
    void bind() override;
    void unbind() override;

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const os::Rect* rect, std::uint32_t flags) override;
    HRESULT UnlockRect() override;

    Kind kind() const { return kind_; }
    bool isColorTarget() const;
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    D3DFORMAT format() const { return format_; }
    std::uint32_t samples() const { return samples_; }
    // Attaches the surface to the bound framebuffer of `target`.
    void attach(GLenum target, GLenum attachment) const;
    // Memory of a plain surface (its rows, top first).
    std::vector<std::uint8_t>& memory() { return memory_; }

private:
    void allocate();
    std::uint32_t pitch() const;

    GlTexture* container_ = nullptr;
    std::uint32_t level_ = 0;
    Kind kind_;
    std::uint32_t width_;
    std::uint32_t height_;
    D3DFORMAT format_;
    D3DMULTISAMPLE_TYPE multiSample_ = D3DMULTISAMPLE_NONE;
    std::uint32_t quality_ = 0;
    std::uint32_t samples_ = 0;
    bool lockable_ = false;
    D3DPOOL pool_ = D3DPOOL_DEFAULT;
    const GlFormat* glFormat_ = nullptr;
    GLuint texture_ = 0;
    GLuint renderbuffer_ = 0;
    std::vector<std::uint8_t> memory_;
    bool locked_ = false;
    std::uint32_t lockFlags_ = 0;
};

} // namespace gpu::gl
