#pragma once

#include "platform/gpu/Surface.h"
#include "platform/gpu/recording/DeviceChildObject.h"
#include "platform/gpu/recording/PixelStore.h"

namespace gpu::recording {

class RecordingTexture;

// A surface with real memory: a back buffer, render target, depth-stencil buffer,
// plain surface, or a level of a texture (then its counts are the texture's).
class RecordingSurface final : public DeviceChildObject<gpu::Surface> {
public:
    // A surface of its own.
    RecordingSurface(RecordingDevice& device, const D3DSURFACE_DESC& desc, bool lockable);
    // Level `level` of texture.
    RecordingSurface(RecordingDevice& device, RecordingTexture& texture, std::uint32_t level,
                     const D3DSURFACE_DESC& desc, bool lockable);
    ~RecordingSurface() override = default;

    D3DRESOURCETYPE GetType() override;
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const os::Rect* rect, std::uint32_t flags) override;
    HRESULT UnlockRect() override;

    const D3DSURFACE_DESC& desc() const { return desc_; }
    PixelStore& pixels() { return pixels_; }
    // The texture this surface is a level of, or null.
    RecordingTexture* texture() const { return texture_; }

    // Lock and unlock as LockRect and UnlockRect do, without recording a call.
    HRESULT lockPixels(D3DLOCKED_RECT* locked, const os::Rect* rect);
    HRESULT unlockPixels() { return pixels_.unlock(); }

    bool blocksReset(const RecordingDevice& device) const override;

private:
    D3DSURFACE_DESC desc_;
    bool lockable_;
    RecordingTexture* texture_ = nullptr;
    PixelStore pixels_;
};

} // namespace gpu::recording
