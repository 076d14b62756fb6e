#pragma once

#include "platform/gpu/Resource.h"
#include "platform/os/Rect.h"

namespace gpu {

class Surface;

// A two-dimensional texture with a chain of levels, level 0 the largest.
// Texture coordinates put (0, 0) at the top-left of level 0, which is its first row
// in memory; render-target textures hold their top row first too.
class Texture : public Resource {
public:
    virtual std::uint32_t GetLevelCount() = 0;
    virtual HRESULT GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc) = 0;
    // The surface of one level (adds a reference to the texture; see Object.h).
    virtual HRESULT GetSurfaceLevel(std::uint32_t level, Surface** surface) = 0;
    // Locks a level (see Surface::LockRect); the data is uploaded at UnlockRect.
    virtual HRESULT LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const os::Rect* rect,
                             std::uint32_t flags) = 0;
    virtual HRESULT UnlockRect(std::uint32_t level) = 0;
};

} // namespace gpu
