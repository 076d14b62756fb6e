#pragma once

#include "platform/gpu/Resource.h"
#include "platform/os/Rect.h"

namespace gpu {

// A two-dimensional image: a back buffer, a render target, a depth-stencil buffer,
// a level of a texture or a plain surface in system memory.
class Surface : public Resource {
public:
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
    // Locks the whole surface (rect null) or a part of it. Surfaces that live only on
    // the device (render targets without the lockable flag, depth-stencil buffers,
    // levels of default-pool textures without D3DUSAGE_DYNAMIC) fail with
    // D3DERR_INVALIDCALL; so does locking twice.
    virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const os::Rect* rect, std::uint32_t flags) = 0;
    virtual HRESULT UnlockRect() = 0;
};

} // namespace gpu
