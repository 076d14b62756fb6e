#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/System.h"
#include "platform/gpu/gl/AdapterInfo.h"

#include <cstdint>
#include <vector>

namespace os {
class GlSurface;
}

namespace gpu::gl {

// What the OpenGL system reports besides what it learns from GL itself.
struct SystemConfig {
    // The context the adapter is examined with (GL_RENDERER, limits, formats); null
    // makes a headless EGL context for it.
    os::GlSurface* probe = nullptr;
    // The screen's full-screen modes (D3DFMT_X8R8G8B8); empty gives the headless list
    // 640 x 480, 800 x 600, 1024 x 768, 1280 x 720, 1280 x 1024, 1920 x 1080 at 60 Hz,
    // plus the desktop size when it is not among them.
    std::vector<D3DDISPLAYMODE> displayModes;
    // The desktop mode; Width 0 gives 1024 x 768 at 60 Hz, D3DFMT_X8R8G8B8.
    D3DDISPLAYMODE desktopMode;
};

// The OpenGL system: one adapter (described by GL_RENDERER) with one device type,
// D3DDEVTYPE_HAL, whose devices draw with OpenGL 3.3 core (clip control required)
// into windows that offer an os::GlSurface. Returns it with one reference, or null
// when sdkVersion is not D3D_SDK_VERSION or no suitable GL context can be made.
// Devices never become lost by themselves.
System* createSystem(std::uint32_t sdkVersion, const SystemConfig& config = {});

class GlSystem final : public System {
public:
    GlSystem(AdapterInfo adapter, std::vector<D3DDISPLAYMODE> modes, D3DDISPLAYMODE desktop);

    const AdapterInfo& adapter() const { return adapter_; }
    // Caps of the one device type.
    D3DCAPS9 caps() const;
    bool hasMode(std::uint32_t width, std::uint32_t height, std::uint32_t refreshRate) const;
    // The GL sample count of a multisample type and quality, or 0 when not offered.
    std::uint32_t samples(D3DMULTISAMPLE_TYPE type, std::uint32_t quality) const;

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    std::uint32_t GetAdapterCount() override { return 1; }
    HRESULT GetAdapterIdentifier(std::uint32_t adapter, std::uint32_t flags,
                                 D3DADAPTER_IDENTIFIER9* identifier) override;
    std::uint32_t GetAdapterModeCount(std::uint32_t adapter, D3DFORMAT format) override;
    HRESULT EnumAdapterModes(std::uint32_t adapter, D3DFORMAT format, std::uint32_t mode,
                             D3DDISPLAYMODE* displayMode) override;
    HRESULT GetAdapterDisplayMode(std::uint32_t adapter, D3DDISPLAYMODE* mode) override;
    HRESULT CheckDeviceType(std::uint32_t adapter, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat,
                            D3DFORMAT backBufferFormat, bool windowed) override;
    HRESULT CheckDeviceFormat(std::uint32_t adapter, D3DDEVTYPE deviceType, D3DFORMAT adapterFormat,
                              std::uint32_t usage, D3DRESOURCETYPE resourceType,
                              D3DFORMAT checkFormat) override;
    HRESULT CheckDeviceMultiSampleType(std::uint32_t adapter, D3DDEVTYPE deviceType,
                                       D3DFORMAT surfaceFormat, bool windowed,
                                       D3DMULTISAMPLE_TYPE multiSampleType,
                                       std::uint32_t* qualityLevels) override;
    HRESULT CheckDepthStencilMatch(std::uint32_t adapter, D3DDEVTYPE deviceType,
                                   D3DFORMAT adapterFormat, D3DFORMAT renderTargetFormat,
                                   D3DFORMAT depthStencilFormat) override;
    HRESULT GetDeviceCaps(std::uint32_t adapter, D3DDEVTYPE deviceType, D3DCAPS9* caps) override;
    HRESULT CreateDevice(std::uint32_t adapter, D3DDEVTYPE deviceType, os::Window* focusWindow,
                         std::uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* parameters,
                         Device** device) override;

private:
    ~GlSystem() override = default;
    bool known(std::uint32_t adapter, D3DDEVTYPE deviceType) const;
    // The multisample quality levels of a type (0 when the type is not offered).
    std::uint32_t qualityLevels(D3DMULTISAMPLE_TYPE type) const;

    std::uint32_t references_ = 1;
    AdapterInfo adapter_;
    std::vector<D3DDISPLAYMODE> modes_;
    D3DDISPLAYMODE desktop_;
};

} // namespace gpu::gl
