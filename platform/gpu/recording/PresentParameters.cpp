/*
 * Completes present parameters in place and checks them against what the catalog lists. Defaults
 * are filled in first because the later checks read the final size and format. The back buffer is
 * checked next, then its multisampling, the depth-stencil format and the present interval, and the
 * first failure ends the work. A failure can leave the parameters partly filled in.
 */
#include "platform/gpu/recording/PresentParameters.h"

#include "platform/gpu/DeviceChecks.h"
#include "platform/gpu/FormatInfo.h"
#include "platform/os/Window.h"

namespace gpu::recording {
namespace {

// The mode's format is not compared with the back buffer's directly but goes through
// supportsSwapChain. In the standard catalog an A8R8G8B8 back buffer of 1024x768 therefore fits
// the X8R8G8B8 mode of that size. A refresh rate of 0 accepts any rate.
bool isDisplayMode(const D3DPRESENT_PARAMETERS& p, const AdapterConfig& adapter,
                   const DeviceTypeConfig& device) {
    for (const D3DDISPLAYMODE& mode : adapter.modes) {
        const bool refreshMatches =
            p.FullScreen_RefreshRateInHz == 0 || p.FullScreen_RefreshRateInHz == mode.RefreshRate;
        if (mode.Width == p.BackBufferWidth && mode.Height == p.BackBufferHeight &&
            refreshMatches && device.supportsSwapChain(mode.Format, p.BackBufferFormat, false)) {
            return true;
        }
    }
    return false;
}

bool intervalSupported(std::uint32_t interval, const D3DCAPS9& caps) {
    // Any bit the caps lack survives the mask and makes the result nonzero.
    return interval == D3DPRESENT_INTERVAL_DEFAULT || (interval & ~caps.PresentationIntervals) == 0;
}

} // namespace

HRESULT completePresentParameters(D3DPRESENT_PARAMETERS& p, os::Window* focusWindow,
                                  const AdapterConfig& adapter, const DeviceTypeConfig& device) {
    // The device window takes precedence; the focus window is just the fallback.
    os::Window* window = p.hDeviceWindow ? p.hDeviceWindow : focusWindow;
    if (!window || FAILED(checks::presentParameters(p))) {
        return D3DERR_INVALIDCALL;
    }
    if (p.BackBufferCount == 0) {
        p.BackBufferCount = 1;
    }
    if (p.Windowed) {
        const os::Rect client = window->clientRect();
        // Width and height are filled in separately, so a caller may give one and take the other
        // from the window.
        if (p.BackBufferWidth == 0) {
            p.BackBufferWidth = static_cast<std::uint32_t>(client.width());
        }
        if (p.BackBufferHeight == 0) {
            p.BackBufferHeight = static_cast<std::uint32_t>(client.height());
        }
        if (p.BackBufferFormat == D3DFMT_UNKNOWN) {
            p.BackBufferFormat = adapter.desktopMode.Format;
        }
        // The size can still be 0 here when the client area is empty. A refresh rate may be given
        // for full-screen use but not for a window.
        if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0 ||
            p.FullScreen_RefreshRateInHz != 0 ||
            !device.supportsSwapChain(adapter.desktopMode.Format, p.BackBufferFormat, true)) {
            return D3DERR_INVALIDCALL;
        }
    } else if (!isDisplayMode(p, adapter, device)) {
        return D3DERR_INVALIDCALL;
    }
    const std::uint32_t levels =
        device.multiSampleQualityLevels(p.BackBufferFormat, p.MultiSampleType);
    // An unsupported type has 0 levels, so even quality 0 fails. Without multisampling there is
    // one level, and 0 is the one quality accepted.
    if (p.MultiSampleQuality >= levels) {
        return D3DERR_INVALIDCALL;
    }
    if (p.EnableAutoDepthStencil) {
        const D3DFORMAT depth = p.AutoDepthStencilFormat;
        // The depth-stencil surface shares the back buffer's sample type and quality, so its own
        // format must offer that quality too.
        if (!isDepthStencilFormat(depth) ||
            !device.supportsResource(D3DRTYPE_SURFACE, depth, D3DUSAGE_DEPTHSTENCIL) ||
            !device.matchesDepthStencil(p.BackBufferFormat, depth) ||
            p.MultiSampleQuality >= device.multiSampleQualityLevels(depth, p.MultiSampleType)) {
            return D3DERR_INVALIDCALL;
        }
    }
    if (!intervalSupported(p.PresentationInterval, device.caps)) {
        return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

} // namespace gpu::recording
