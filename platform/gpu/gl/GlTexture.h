#pragma once

#include "platform/gpu/Texture.h"
#include "platform/gpu/gl/GlChild.h"

#include <epoxy/gl.h>

#include <memory>
#include <vector>

namespace gpu::gl {

struct GlFormat;
class GlSurface;

// A texture: a GL texture object (none in the system-memory pools) and, when it
// can be locked (managed, system-memory and dynamic textures), a copy of every level
// in main memory that UnlockRect uploads from.
class GlTexture final : public GlChild<Texture> {
public:
    GlTexture(GlDevice& device, std::uint32_t width, std::uint32_t height, std::uint32_t levels,
              std::uint32_t usage, D3DFORMAT format, D3DPOOL pool);
    ~GlTexture() override;

    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    std::uint32_t GetLevelCount() override { return levels_; }
    HRESULT GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(std::uint32_t level, Surface** surface) override;
    HRESULT LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const os::Rect* rect,
                     std::uint32_t flags) override;
    HRESULT UnlockRect(std::uint32_t level) override;

    GLuint name() const { return name_; }
    bool drawable() const { return name_ != 0; }
    std::uint32_t width(std::uint32_t level) const;
    std::uint32_t height(std::uint32_t level) const;
    D3DFORMAT format() const { return format_; }
    std::uint32_t usage() const { return usage_; }
    // Counting for the surfaces of its levels, which share the texture's count.
    std::uint32_t references() const { return GlChild::references(); }

private:
    struct Level {
        std::vector<std::uint8_t> memory;
        bool locked = false;
        std::uint32_t lockFlags = 0;
        os::Rect lockRect;
        std::unique_ptr<GlSurface> surface;
    };

    std::uint32_t pitch(std::uint32_t level) const;
    void upload(std::uint32_t level, int top, int bottom);

    std::uint32_t width_;
    std::uint32_t height_;
    std::uint32_t levels_;
    std::uint32_t usage_;
    D3DFORMAT format_;
    D3DPOOL pool_;
    const GlFormat* glFormat_;
    GLuint name_ = 0;
    std::vector<Level> levelData_;
};

} // namespace gpu::gl
