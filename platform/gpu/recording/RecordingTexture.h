#pragma once

#include "platform/gpu/Texture.h"
#include "platform/gpu/recording/DeviceChildObject.h"
#include "platform/gpu/recording/RecordingSurface.h"

#include <memory>
#include <vector>

namespace gpu::recording {

// A texture whose levels are surfaces with real memory (lockable in the managed and
// system pools, and in the default pool when dynamic).
class RecordingTexture final : public DeviceChildObject<gpu::Texture> {
public:
    // levels: the number of levels, already worked out (at least 1).
    RecordingTexture(RecordingDevice& device, std::uint32_t width, std::uint32_t height,
                     std::uint32_t levels, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool);
    ~RecordingTexture() override;

    D3DRESOURCETYPE GetType() override;
    std::uint32_t GetLevelCount() override;
    HRESULT GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(std::uint32_t level, gpu::Surface** surface) override;
    HRESULT LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const os::Rect* rect,
                     std::uint32_t flags) override;
    HRESULT UnlockRect(std::uint32_t level) override;

    std::uint32_t levelCount() const { return static_cast<std::uint32_t>(levels_.size()); }
    RecordingSurface& level(std::uint32_t index) { return *levels_.at(index); }
    D3DPOOL pool() const { return pool_; }
    std::uint32_t usage() const { return usage_; }

    bool blocksReset(const RecordingDevice& device) const override;

private:
    D3DPOOL pool_;
    std::uint32_t usage_;
    std::vector<std::unique_ptr<RecordingSurface>> levels_;
};

} // namespace gpu::recording
