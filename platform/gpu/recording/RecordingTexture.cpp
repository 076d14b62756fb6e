/*
 * Builds a texture as one owned surface per level and passes level calls on to them. Pixels and
 * lock state live in the surfaces; the texture checks the level index, records the call under its
 * own name and uses the surfaces' unrecorded lock functions, so one lock is not recorded twice.
 */
#include "platform/gpu/recording/RecordingTexture.h"

#include "platform/gpu/FormatInfo.h"

namespace gpu::recording {

RecordingTexture::RecordingTexture(RecordingDevice& device, std::uint32_t width,
                                   std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                                   D3DFORMAT format, D3DPOOL pool)
    : DeviceChildObject(device, "Texture"), pool_(pool), usage_(usage) {
    // Render targets and depth-stencil textures are not lockable in any pool, so a dynamic render
    // target in the default pool still gives false.
    const bool lockable = (usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) == 0 &&
                          (pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC) != 0);
    for (std::uint32_t i = 0; i < levels; ++i) {
        D3DSURFACE_DESC desc;
        desc.Format = format;
        desc.Type = D3DRTYPE_SURFACE;
        desc.Usage = usage;
        desc.Pool = pool;
        desc.Width = levelSize(width, i);
        desc.Height = levelSize(height, i);
        // Levels are added in order, so a position in levels_ is the level number. Each surface
        // keeps a pointer to this texture and reads its label, which works here because the base
        // class is already constructed.
        levels_.push_back(std::make_unique<RecordingSurface>(device, *this, i, desc, lockable));
    }
}

RecordingTexture::~RecordingTexture() = default;

D3DRESOURCETYPE RecordingTexture::GetType() {
    note("GetType", D3DRTYPE_TEXTURE);
    return D3DRTYPE_TEXTURE;
}

std::uint32_t RecordingTexture::GetLevelCount() {
    note("GetLevelCount", static_cast<HRESULT>(levelCount()));
    return levelCount();
}

HRESULT RecordingTexture::GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc) {
    auto call = begin("GetLevelDesc", level);
    if (call.injected()) {
        return call.injectedResult();
    }
    if (!desc || level >= levelCount()) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *desc = levels_[level]->desc();
    return call.finish(D3D_OK);
}

HRESULT RecordingTexture::GetSurfaceLevel(std::uint32_t level, gpu::Surface** surface) {
    auto call = begin("GetSurfaceLevel", level);
    // The pointer is checked and cleared ahead of the injected result, so that an injected failure
    // leaves null behind.
    if (!surface) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    *surface = nullptr;
    if (call.injected()) {
        return call.injectedResult();
    }
    if (level >= levelCount()) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    // The reference is taken on the texture because levels share its count. The surface stays
    // owned by levels_, so it must not outlive the texture.
    addReference();
    *surface = levels_[level].get();
    return call.finish(D3D_OK);
}

HRESULT RecordingTexture::LockRect(std::uint32_t level, D3DLOCKED_RECT* locked,
                                   const os::Rect* rect, std::uint32_t flags) {
    auto call = begin("LockRect", level, rect, Hex{flags});
    if (call.injected()) {
        return call.injectedResult();
    }
    // levels_[level] does no range check of its own; with three levels, index 3 is refused here.
    if (level >= levelCount()) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    return call.finish(levels_[level]->lockPixels(locked, rect));
}

HRESULT RecordingTexture::UnlockRect(std::uint32_t level) {
    auto call = begin("UnlockRect", level);
    if (call.injected()) {
        return call.injectedResult();
    }
    if (level >= levelCount()) {
        return call.finish(D3DERR_INVALIDCALL);
    }
    return call.finish(levels_[level]->unlockPixels());
}

// Speaks for the levels too: a held level shows up as a reference on the texture.
bool RecordingTexture::blocksReset(const RecordingDevice& device) const {
    return &this->device() == &device && pool_ == D3DPOOL_DEFAULT && references() > 0;
}

} // namespace gpu::recording
