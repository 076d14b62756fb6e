/*
 * Redirects the device to a view's surfaces for one pass and then puts the former ones back. begin
 * saves each surface before replacing it, and end restores from those saved references. The colour
 * and depth-stencil settings must stay set between the two calls, since end restores a surface
 * only where its setting is still non-null.
 */
#include "renderer/helpers/RenderTarget.h"

#include "engine/console/EDXError.h"
#include "engine/records/CurrentDevice.h"
#include "platform/gpu/Device.h"

#include <utility>

namespace trelis {

namespace {
void check(gpu::HRESULT result, const char* message) {
    if (gpu::FAILED(result)) {
        throwDXError(result, message);
    }
}
} // namespace

void RenderTarget::setClear(bool enabled, std::uint32_t flags, gpu::D3DCOLOR color, float depth,
                            std::uint32_t stencil) {
    clearEnabled_ = enabled;
    clearFlags_ = flags;
    clearColor_ = color;
    clearDepth_ = depth;
    clearStencil_ = stencil;
}

void RenderTarget::begin() {
    // Set before the first device call, so that end still restores whatever was saved when a later
    // step raises.
    active_ = true;
    gpu::Device* const device = currentDevice();
    if (colorSurface_) {
        check(device->GetRenderTarget(0, savedColorSurface_.put()),
              "failed to obtain render target");
        check(device->SetRenderTarget(0, colorSurface_->object), "failed to set render target");
    }
    if (depthStencilSurface_) {
        check(device->GetDepthStencilSurface(savedDepthStencilSurface_.put()),
              "failed to obtain depth-stencil surface");
        check(device->SetDepthStencilSurface(depthStencilSurface_->object),
              "failed to set depth-stencil surface");
    }
    // Comes after the surfaces because SetRenderTarget resets the viewport to the whole new
    // surface, and before the clear because Clear without rectangles covers just the viewport.
    if (viewport_) {
        device->SetViewport(&*viewport_);
    }
    if (clearEnabled_) {
        check(device->Clear(0, nullptr, clearFlags_, clearColor_, clearDepth_, clearStencil_),
              "failed to clear render target");
    }
}

void RenderTarget::end() {
    if (!active_) {
        return;
    }
    // Cleared before the restores, so a second end does nothing even if one of them raises.
    active_ = false;
    gpu::Device* const device = currentDevice();
    // Taken out first so both references go back even when a restore fails.
    gpu::Ref<gpu::Surface> savedColor = std::move(savedColorSurface_);
    gpu::Ref<gpu::Surface> savedDepthStencil = std::move(savedDepthStencilSurface_);
    // The saved reference is empty when begin failed before obtaining it; there is then nothing to
    // put back.
    if (colorSurface_ && savedColor) {
        check(device->SetRenderTarget(0, savedColor.get()), "failed to restore render target");
        savedColor.reset();
    }
    if (depthStencilSurface_ && savedDepthStencil) {
        check(device->SetDepthStencilSurface(savedDepthStencil.get()),
              "failed to restore depth-stencil surface");
        savedDepthStencil.reset();
    }
}

} // namespace trelis
