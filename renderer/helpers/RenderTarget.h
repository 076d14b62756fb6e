#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/Ref.h"
#include "platform/gpu/Surface.h"
#include "resource/ResourceProxy.h"

#include <cstdint>
#include <optional>

namespace trelis {

// Prepares the device for one view's render pass and puts it back afterwards: it
// can redirect rendering to another colour surface and another depth-stencil
// surface, set a viewport and clear. begin goes just before the pass, end just
// after it. Every failure raises trelis::EDXError with the device's result code.
class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void setClear(bool enabled, std::uint32_t flags, gpu::D3DCOLOR color, float depth,
                  std::uint32_t stencil);
    // The viewport begin sets, or none to leave the device's.
    void setViewport(std::optional<gpu::D3DVIEWPORT9> viewport) { viewport_ = viewport; }
    // The surfaces to render into; null renders into whatever is current. Not owned.
    void setColorSurface(const ResourceProxy<gpu::Surface>* surface) noexcept {
        colorSurface_ = surface;
    }
    void setDepthStencilSurface(const ResourceProxy<gpu::Surface>* surface) noexcept {
        depthStencilSurface_ = surface;
    }

    // Becomes active; saves and replaces the colour surface ("failed to obtain
    // render target", "failed to set render target") and the depth-stencil surface
    // ("failed to obtain depth-stencil surface", "failed to set depth-stencil
    // surface") that are set; sets the viewport; clears ("failed to clear render
    // target"). A failure leaves the earlier steps in effect.
    void begin();
    // When active: becomes inactive and puts back the surfaces begin saved ("failed
    // to restore render target", "failed to restore depth-stencil surface"),
    // giving back the references begin took. Does nothing when inactive.
    void end();

    bool active() const noexcept { return active_; }

private:
    bool active_ = false;
    bool clearEnabled_ = true;
    std::uint32_t clearFlags_ = gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER;
    gpu::D3DCOLOR clearColor_ = gpu::D3DCOLOR_ARGB(255, 0, 0, 0);
    float clearDepth_ = 1.0f;
    std::uint32_t clearStencil_ = 0;
    std::optional<gpu::D3DVIEWPORT9> viewport_;
    const ResourceProxy<gpu::Surface>* colorSurface_ = nullptr;
    const ResourceProxy<gpu::Surface>* depthStencilSurface_ = nullptr;
    gpu::Ref<gpu::Surface> savedColorSurface_;
    gpu::Ref<gpu::Surface> savedDepthStencilSurface_;
};

} // namespace trelis
