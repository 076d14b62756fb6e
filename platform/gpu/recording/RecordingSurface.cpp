/*
 * Gives surfaces their memory and their lock rules. A surface either stands alone or is a level of
 * a texture; both kinds own pixels sized from their description, and texture_ tells them apart.
 * LockRect and UnlockRect record the call and then use lockPixels and unlockPixels, which a
 * texture also calls directly for its levels.
 */
#include "platform/gpu/recording/RecordingSurface.h"

#include "platform/gpu/recording/RecordingTexture.h"

namespace gpu::recording {

RecordingSurface::RecordingSurface(RecordingDevice& device, const D3DSURFACE_DESC& desc,
                                   bool lockable)
    : DeviceChildObject(device, "Surface"), desc_(desc), lockable_(lockable),
      pixels_(desc.Format, desc.Width, desc.Height) {}

// The texture's label is read here, so it must be set before its levels are made; level 2 of a
// texture labelled "T" becomes "T level 2".
RecordingSurface::RecordingSurface(RecordingDevice& device, RecordingTexture& texture,
                                   std::uint32_t level, const D3DSURFACE_DESC& desc, bool lockable)
    : DeviceChildObject(device, texture, texture.label() + " level " + std::to_string(level)),
      desc_(desc), lockable_(lockable), texture_(&texture),
      pixels_(desc.Format, desc.Width, desc.Height) {}

D3DRESOURCETYPE RecordingSurface::GetType() {
    note("GetType", D3DRTYPE_SURFACE);
    return D3DRTYPE_SURFACE;
}

HRESULT RecordingSurface::GetDesc(D3DSURFACE_DESC* desc) {
    auto call = begin("GetDesc");
    if (call.injected()) {
        return call.injectedResult();
    }
    if (!desc) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *desc = desc_;
    return call.finish(D3D_OK);
}

HRESULT RecordingSurface::LockRect(D3DLOCKED_RECT* locked, const os::Rect* rect,
                                   std::uint32_t flags) {
    auto call = begin("LockRect", rect, Hex{flags});
    if (call.injected()) {
        return call.injectedResult();
    }
    // The flags go into the record only; the lock itself does not depend on them.
    return call.finish(lockPixels(locked, rect));
}

HRESULT RecordingSurface::UnlockRect() {
    auto call = begin("UnlockRect");
    if (call.injected()) {
        return call.injectedResult();
    }
    return call.finish(unlockPixels());
}

HRESULT RecordingSurface::lockPixels(D3DLOCKED_RECT* locked, const os::Rect* rect) {
    if (!lockable_) {
        return D3DERR_INVALIDCALL;
    }
    return pixels_.lock(locked, rect);
}

// A texture level answers false, because its texture makes the same test for all its levels.
bool RecordingSurface::blocksReset(const RecordingDevice& device) const {
    return &this->device() == &device && !texture_ && desc_.Pool == D3DPOOL_DEFAULT &&
           references() > 0;
}

} // namespace gpu::recording
