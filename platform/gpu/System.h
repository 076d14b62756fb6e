#pragma once

#include "platform/gpu/Caps.h"
#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/Object.h"
#include "platform/gpu/Result.h"

#include <cstdint>

namespace os {
class Window;
}

namespace gpu {

class Device;

// The entry object of a backend: what the machine's adapters offer, and device
// creation. Made by a backend's factory (gpu::gl::createSystem, or the recording
// backend for tests) with one reference.
class System : public Object {
public:
    virtual std::uint32_t GetAdapterCount() = 0;
    // flags: 0. Description names the adapter (at most 511 characters).
    virtual HRESULT GetAdapterIdentifier(std::uint32_t adapter, std::uint32_t flags,
                                         D3DADAPTER_IDENTIFIER9* identifier) = 0;
    // Full-screen display modes of the adapter in one format (0 for other formats).
    virtual std::uint32_t GetAdapterModeCount(std::uint32_t adapter, D3DFORMAT format) = 0;
    virtual HRESULT EnumAdapterModes(std::uint32_t adapter, D3DFORMAT format, std::uint32_t mode,
                                     D3DDISPLAYMODE* displayMode) = 0;
    // The current (desktop) mode of the adapter.
    virtual HRESULT GetAdapterDisplayMode(std::uint32_t adapter, D3DDISPLAYMODE* mode) = 0;

    // D3D_OK when a device of the type can show a back buffer of backBufferFormat on
    // a display in adapterFormat, windowed or full-screen; D3DERR_NOTAVAILABLE if not.
    virtual HRESULT CheckDeviceType(std::uint32_t adapter, D3DDEVTYPE deviceType,
                                    D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
                                    bool windowed) = 0;
    // D3D_OK when a resource of the type and usage can have checkFormat.
    virtual HRESULT CheckDeviceFormat(std::uint32_t adapter, D3DDEVTYPE deviceType,
                                      D3DFORMAT adapterFormat, std::uint32_t usage,
                                      D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) = 0;
    // D3D_OK when surfaces of the format can be multisampled so; qualityLevels (when
    // not null) receives the number of quality levels (at least 1 on success).
    virtual HRESULT CheckDeviceMultiSampleType(std::uint32_t adapter, D3DDEVTYPE deviceType,
                                               D3DFORMAT surfaceFormat, bool windowed,
                                               D3DMULTISAMPLE_TYPE multiSampleType,
                                               std::uint32_t* qualityLevels) = 0;
    // D3D_OK when the depth-stencil format can be used with the render-target format.
    virtual HRESULT CheckDepthStencilMatch(std::uint32_t adapter, D3DDEVTYPE deviceType,
                                           D3DFORMAT adapterFormat, D3DFORMAT renderTargetFormat,
                                           D3DFORMAT depthStencilFormat) = 0;
    // D3DERR_NOTAVAILABLE for a device type the adapter does not have.
    virtual HRESULT GetDeviceCaps(std::uint32_t adapter, D3DDEVTYPE deviceType, D3DCAPS9* caps) = 0;

    // Makes a device drawing into parameters->hDeviceWindow (or focusWindow when that
    // is null). Zero back-buffer sizes of a windowed device become the window's client
    // size and D3DFMT_UNKNOWN the desktop format; the parameters receive them.
    virtual HRESULT CreateDevice(std::uint32_t adapter, D3DDEVTYPE deviceType,
                                 os::Window* focusWindow, std::uint32_t behaviorFlags,
                                 D3DPRESENT_PARAMETERS* parameters, Device** device) = 0;
};

} // namespace gpu
