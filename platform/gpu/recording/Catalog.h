#pragma once

#include "platform/gpu/Caps.h"
#include "platform/gpu/DeviceTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gpu::recording {

// A back buffer format a device type can show on a display format.
struct SwapChainFormat {
    D3DFORMAT adapterFormat;
    D3DFORMAT backBufferFormat;
    bool windowed;
};

// A format resources of one type can have, with the usage bits (D3DUSAGE_*, query
// bits included) they may ask for in that format.
struct ResourceFormat {
    D3DRESOURCETYPE resourceType;
    D3DFORMAT format;
    std::uint32_t usage;
};

// A multisample type surfaces of a format can have (windowed and full-screen alike),
// with its number of quality levels. D3DMULTISAMPLE_NONE needs no entry: it always
// works, with one quality level.
struct MultiSampleFormat {
    D3DFORMAT format;
    D3DMULTISAMPLE_TYPE type;
    std::uint32_t qualityLevels;
};

// A depth-stencil format that works with a render-target format.
struct DepthStencilMatch {
    D3DFORMAT renderTargetFormat;
    D3DFORMAT depthStencilFormat;
};

// One device type of an adapter and what it supports.
struct DeviceTypeConfig {
    D3DDEVTYPE type = D3DDEVTYPE_HAL;
    // Reported by GetDeviceCaps with DeviceType and AdapterOrdinal filled in.
    D3DCAPS9 caps;
    // A reduced reference device: its caps report D3DPMISCCAPS_NULLREFERENCE; it is
    // made as usual and records its calls but would draw nothing.
    bool nullReference = false;
    std::vector<SwapChainFormat> swapChainFormats;
    std::vector<ResourceFormat> resourceFormats;
    std::vector<MultiSampleFormat> multiSampleFormats;
    std::vector<DepthStencilMatch> depthStencilMatches;
    // What GetShadingLanguageVersion reports; CreateProgram refuses sources whose
    // "#version" line asks for more.
    std::uint32_t shadingLanguageVersion = 330;
    // Words the device's compiler does not know: CreateProgram fails for a source that
    // contains one of them (a built-in function, an extension name, ...).
    std::vector<std::string> missingFeatures;

    bool supportsSwapChain(D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
                           bool windowed) const;
    // Whether every asked usage bit is allowed for resources of the type in the format.
    bool supportsResource(D3DRESOURCETYPE resourceType, D3DFORMAT format,
                          std::uint32_t usage) const;
    // The quality levels of the multisample type for surfaces of the format; 0 when
    // the type is not supported (1 for D3DMULTISAMPLE_NONE).
    std::uint32_t multiSampleQualityLevels(D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample) const;
    bool matchesDepthStencil(D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) const;
};

struct AdapterConfig {
    std::string description = "Recording Adapter";
    std::string driver = "recording";
    // Full-screen display modes, any formats mixed; EnumAdapterModes lists those of
    // the asked format in this order.
    std::vector<D3DDISPLAYMODE> modes;
    // The desktop mode GetAdapterDisplayMode reports.
    D3DDISPLAYMODE desktopMode{1024, 768, 60, D3DFMT_X8R8G8B8};
    // Device types in any order; a type not listed is not available.
    std::vector<DeviceTypeConfig> deviceTypes;

    const DeviceTypeConfig* find(D3DDEVTYPE type) const;
    DeviceTypeConfig* find(D3DDEVTYPE type);
};

// What the recording system reports about the machine; a test sets it up before
// creating the system (later changes are seen by later queries).
struct Catalog {
    std::vector<AdapterConfig> adapters;

    // One adapter "Recording Adapter" with full-screen modes 640x480, 800x600,
    // 1024x768 and 1280x1024 at 60 Hz in D3DFMT_X8R8G8B8 and D3DFMT_R5G6B5, desktop
    // 1024x768 D3DFMT_X8R8G8B8 at 60 Hz, and the device types HAL and REF of
    // standardDeviceType.
    static Catalog standard();
    // Caps with hardware transform and lighting, pure device, every present interval,
    // textures up to 4096; back buffers A8R8G8B8 and X8R8G8B8 on X8R8G8B8 displays
    // and R5G6B5 on R5G6B5 displays, windowed and full-screen; textures in the usual
    // colour formats (A8R8G8B8, X8R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5, A4R4G4B4, A8,
    // L8, A8L8, DXT1 to DXT5), render targets in the 32- and 16-bit colour formats,
    // depth-stencil D16, D24X8, D24S8 and D32 (matching every render-target format);
    // 2 and 4 samples with one quality level and non-maskable with four, for every
    // render-target and depth-stencil format; GLSL 330 with nothing missing.
    static DeviceTypeConfig standardDeviceType(D3DDEVTYPE type);
};

} // namespace gpu::recording
