#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/Result.h"
#include "platform/gpu/recording/Catalog.h"

namespace os {
class Window;
}

namespace gpu::recording {

// Fills in what CreateDevice and Reset take from the window and the desktop (a
// windowed back buffer of size 0 gets the window's client size, D3DFMT_UNKNOWN the
// desktop format, a back-buffer count of 0 becomes 1) and checks the parameters
// against the catalog: D3DERR_INVALIDCALL for no window, a back buffer the device
// type cannot show, a full-screen size that is no display mode, an unsupported
// multisample type or quality, an automatic depth-stencil format that is not
// supported or does not match, or a present interval the caps lack.
HRESULT completePresentParameters(D3DPRESENT_PARAMETERS& parameters, os::Window* focusWindow,
                                  const AdapterConfig& adapter, const DeviceTypeConfig& device);

} // namespace gpu::recording
