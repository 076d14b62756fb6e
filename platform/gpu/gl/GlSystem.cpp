/*
 * Answers questions about what the adapter can do and starts devices on it. createSystem examines
 * GL once, settles the desktop mode and the mode list, and stores the results in a GlSystem; after
 * that only the reference count changes, and the queries need no GL context. The Check methods
 * reject a wrong adapter number as an invalid call before they report an unsupported device type
 * or format as not available. Multisample types go through qualityLevels, which both the public
 * check and samples() rely on, so what is reported and what is accepted agree.
 */
#include "platform/gpu/gl/GlSystem.h"

#include "platform/gpu/AdapterIdentifier.h"
#include "platform/gpu/Device.h"
#include "platform/gpu/DisplayModes.h"
#include "platform/gpu/FormatInfo.h"
#include "platform/gpu/gl/EglContext.h"
#include "platform/gpu/gl/GlDevice.h"
#include "platform/gpu/gl/GlFormat.h"
#include "platform/os/GlSurface.h"
#include "platform/os/Window.h"

#include <algorithm>

namespace gpu::gl {

namespace {

// The one adapter format that the Check methods accept; the built-in modes use it too.
constexpr D3DFORMAT DISPLAY_FORMAT = D3DFMT_X8R8G8B8;

std::vector<D3DDISPLAYMODE> headlessModes(const D3DDISPLAYMODE& desktop) {
    std::vector<D3DDISPLAYMODE> modes = {
        {640, 480, 60, DISPLAY_FORMAT},   {800, 600, 60, DISPLAY_FORMAT},
        {1024, 768, 60, DISPLAY_FORMAT},  {1280, 720, 60, DISPLAY_FORMAT},
        {1280, 1024, 60, DISPLAY_FORMAT}, {1920, 1080, 60, DISPLAY_FORMAT},
    };
    // Keeps the desktop mode from being listed twice. A 1366 x 768 desktop matches none of the six
    // and becomes the seventh entry.
    if (std::find(modes.begin(), modes.end(), desktop) == modes.end())
        modes.push_back(desktop);
    return modes;
}

// A caller's probe is used as it is. Otherwise a temporary context is made and destroyed on
// return, so the query has to finish while it is still current.
std::optional<AdapterInfo> probeAdapter(os::GlSurface* probe) {
    if (probe)
        return probe->makeCurrent() ? AdapterInfo::query() : std::nullopt;
    std::unique_ptr<EglContext> context = EglContext::create();
    if (!context || !context->makeCurrent())
        return std::nullopt;
    return AdapterInfo::query();
}

} // namespace

System* createSystem(std::uint32_t sdkVersion, const SystemConfig& config) {
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    // The limits and format sets come from here, so without a successful probe there is no system
    // to return.
    std::optional<AdapterInfo> adapter = probeAdapter(config.probe);
    if (!adapter)
        return nullptr;
    D3DDISPLAYMODE desktop = config.desktopMode;
    // Width alone decides: when it is 0 the other fields of the configured mode are replaced as
    // well.
    if (desktop.Width == 0)
        desktop = {1024, 768, 60, DISPLAY_FORMAT};
    // Built from the settled desktop mode, so the 1024 x 768 default is already in the headless
    // list and adds no entry. A list given by the caller is used unchanged, and the desktop mode
    // is not added to it.
    std::vector<D3DDISPLAYMODE> modes =
        config.displayModes.empty() ? headlessModes(desktop) : config.displayModes;
    return new GlSystem(std::move(*adapter), std::move(modes), desktop);
}

GlSystem::GlSystem(AdapterInfo adapter, std::vector<D3DDISPLAYMODE> modes, D3DDISPLAYMODE desktop)
    : adapter_(std::move(adapter)), modes_(std::move(modes)), desktop_(desktop) {}

std::uint32_t GlSystem::AddRef() {
    return ++references_;
}

std::uint32_t GlSystem::Release() {
    // The count is copied first because references_ no longer exists after the delete.
    const std::uint32_t left = --references_;
    if (left == 0)
        delete this;
    return left;
}

// Callers that must tell the two failures apart test the adapter number first; a false result
// after that test can only mean a wrong device type.
bool GlSystem::known(std::uint32_t adapter, D3DDEVTYPE deviceType) const {
    return adapter == 0 && deviceType == D3DDEVTYPE_HAL;
}

// Most values are fixed. The texture size limits, anisotropy and the mirror-once address mode
// follow what the probe found.
D3DCAPS9 GlSystem::caps() const {
    D3DCAPS9 caps;
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.AdapterOrdinal = 0;
    caps.Caps2 = D3DCAPS2_DYNAMICTEXTURES | D3DCAPS2_CANMANAGERESOURCE;
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE |
                                 D3DPRESENT_INTERVAL_TWO | D3DPRESENT_INTERVAL_THREE |
                                 D3DPRESENT_INTERVAL_FOUR;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE |
                   D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_DRAWPRIMTLVERTEX |
                   D3DDEVCAPS_TEXTUREVIDEOMEMORY | D3DDEVCAPS_TLVERTEXVIDEOMEMORY |
                   D3DDEVCAPS_CANRENDERAFTERFLIP | D3DDEVCAPS_DRAWPRIMITIVES2 |
                   D3DDEVCAPS_DRAWPRIMITIVES2EX;
    caps.PrimitiveMiscCaps = D3DPMISCCAPS_MASKZ | D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW |
                             D3DPMISCCAPS_CULLCCW | D3DPMISCCAPS_COLORWRITEENABLE |
                             D3DPMISCCAPS_CLIPTLVERTS | D3DPMISCCAPS_BLENDOP |
                             D3DPMISCCAPS_SEPARATEALPHABLEND;
    caps.RasterCaps = D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_SCISSORTEST |
                      D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS | D3DPRASTERCAPS_DEPTHBIAS |
                      D3DPRASTERCAPS_MULTISAMPLE_TOGGLE;
    caps.ZCmpCaps = D3DPCMPCAPS_ALL;
    caps.AlphaCmpCaps = D3DPCMPCAPS_ALL;
    caps.SrcBlendCaps = 0x1FFF;
    caps.DestBlendCaps = 0x1FFF;
    caps.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_MIPMAP;
    caps.TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR |
                             D3DPTFILTERCAPS_MIPFPOINT | D3DPTFILTERCAPS_MIPFLINEAR |
                             D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
    // A maximum of 1 means no anisotropic filtering, so the filter bits are offered only above it.
    if (adapter_.maxAnisotropy > 1.0f)
        caps.TextureFilterCaps |= D3DPTFILTERCAPS_MINFANISOTROPIC | D3DPTFILTERCAPS_MAGFANISOTROPIC;
    caps.TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR |
                              D3DPTADDRESSCAPS_CLAMP | D3DPTADDRESSCAPS_BORDER |
                              D3DPTADDRESSCAPS_INDEPENDENTUV;
    if (adapter_.mirrorClampToEdge)
        caps.TextureAddressCaps |= D3DPTADDRESSCAPS_MIRRORONCE;
    caps.MaxTextureWidth = adapter_.maxTextureSize;
    caps.MaxTextureHeight = adapter_.maxTextureSize;
    // As large as the size limit, so it adds no restriction: with a limit of 8192, a texture of
    // 8192 x 1 is within the ratio.
    caps.MaxTextureAspectRatio = adapter_.maxTextureSize;
    caps.MaxAnisotropy = static_cast<std::uint32_t>(adapter_.maxAnisotropy);
    caps.StencilCaps = D3DSTENCILCAPS_ALL;
    caps.MaxTextureBlendStages = 1;
    caps.MaxSimultaneousTextures = MAX_SAMPLERS;
    caps.MaxPrimitiveCount = 0xFFFFFFu;
    caps.MaxVertexIndex = 0xFFFFFFu;
    caps.MaxStreams = MAX_STREAMS;
    caps.MaxStreamStride = 2048;
    caps.VertexShaderVersion = D3DVS_VERSION(3, 0);
    caps.PixelShaderVersion = D3DPS_VERSION(3, 0);
    caps.NumSimultaneousRTs = 1;
    return caps;
}

// A refresh rate of 0 matches any rate. With the headless list, 800 x 600 at 0 or 60 is found,
// while 800 x 600 at 75 is not.
bool GlSystem::hasMode(std::uint32_t width, std::uint32_t height, std::uint32_t refreshRate) const {
    return std::any_of(modes_.begin(), modes_.end(), [&](const D3DDISPLAYMODE& mode) {
        return mode.Width == width && mode.Height == height &&
               (refreshRate == 0 || mode.RefreshRate == refreshRate);
    });
}

std::uint32_t GlSystem::qualityLevels(D3DMULTISAMPLE_TYPE type) const {
    // No multisampling still has one level, quality 0, so it passes the same range check as the
    // other types.
    if (type == D3DMULTISAMPLE_NONE)
        return 1;
    // This type has the value 1 and has to be handled before the final comparison, which would
    // take it for a count of one sample.
    if (type == D3DMULTISAMPLE_NONMASKABLE) {
        std::uint32_t levels = 0;
        // One level for each power of two from 2 up to the limit. A limit of 8 counts 2, 4 and 8
        // and gives 3 levels; a limit below 2 gives none.
        for (std::uint32_t count = 2; count <= adapter_.maxSamples; count *= 2)
            ++levels;
        return levels;
    }
    // The remaining types have their sample count as their value, so they compare directly with
    // the limit. With a limit of 8, the 4-sample type has one level and the 16-sample type has
    // none.
    return type <= D3DMULTISAMPLE_16_SAMPLES && type <= adapter_.maxSamples ? 1 : 0;
}

// The result 0 stands both for a refused combination and for plain single-sample rendering, so a
// caller that needs to know which must look at the type.
std::uint32_t GlSystem::samples(D3DMULTISAMPLE_TYPE type, std::uint32_t quality) const {
    if (quality >= qualityLevels(type))
        return 0;
    if (type == D3DMULTISAMPLE_NONE)
        return 0;
    // The inverse of the count in qualityLevels: qualities 0, 1 and 2 give 2, 4 and 8 samples. The
    // range check above keeps the result within the adapter's limit; with a limit of 8, quality 3
    // has already been refused.
    if (type == D3DMULTISAMPLE_NONMASKABLE)
        return 2u << quality;
    return type;
}

HRESULT GlSystem::GetAdapterIdentifier(std::uint32_t adapter, std::uint32_t,
                                       D3DADAPTER_IDENTIFIER9* identifier) {
    if (adapter != 0 || !identifier)
        return D3DERR_INVALIDCALL;
    *identifier =
        adapterIdentifier(adapter_.vendor + " " + adapter_.version, adapter_.renderer, "OpenGL");
    return D3D_OK;
}

std::uint32_t GlSystem::GetAdapterModeCount(std::uint32_t adapter, D3DFORMAT format) {
    if (adapter != 0)
        return 0;
    // Uses the same filter as EnumAdapterModes, so each index below this count is valid there for
    // the same format.
    return static_cast<std::uint32_t>(modesInFormat(modes_, format).size());
}

HRESULT GlSystem::EnumAdapterModes(std::uint32_t adapter, D3DFORMAT format, std::uint32_t mode,
                                   D3DDISPLAYMODE* displayMode) {
    if (adapter != 0 || !displayMode)
        return D3DERR_INVALIDCALL;
    const std::vector<D3DDISPLAYMODE> inFormat = modesInFormat(modes_, format);
    if (mode >= inFormat.size())
        return D3DERR_INVALIDCALL;
    *displayMode = inFormat[mode];
    return D3D_OK;
}

HRESULT GlSystem::GetAdapterDisplayMode(std::uint32_t adapter, D3DDISPLAYMODE* mode) {
    if (adapter != 0 || !mode)
        return D3DERR_INVALIDCALL;
    *mode = desktop_;
    return D3D_OK;
}

HRESULT GlSystem::CheckDeviceType(std::uint32_t adapter, D3DDEVTYPE deviceType,
                                  D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat, bool) {
    if (adapter != 0)
        return D3DERR_INVALIDCALL;
    if (!known(adapter, deviceType) || adapterFormat != DISPLAY_FORMAT)
        return D3DERR_NOTAVAILABLE;
    // A back buffer format has to pass two tests: it must be in this list, and the probe must have
    // found it renderable. A renderable format outside the list is still refused.
    switch (backBufferFormat) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A2R10G10B10:
    case D3DFMT_R5G6B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_X1R5G5B5:
        return adapter_.renderTargetFormats.count(backBufferFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    default:
        return D3DERR_NOTAVAILABLE;
    }
}

HRESULT GlSystem::CheckDeviceFormat(std::uint32_t adapter, D3DDEVTYPE deviceType,
                                    D3DFORMAT adapterFormat, std::uint32_t usage,
                                    D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) {
    if (adapter != 0)
        return D3DERR_INVALIDCALL;
    if (!known(adapter, deviceType) || adapterFormat != DISPLAY_FORMAT)
        return D3DERR_NOTAVAILABLE;
    // Buffer types are settled here because the resource type test below would refuse them.
    if (resourceType == D3DRTYPE_VERTEXBUFFER)
        return checkFormat == D3DFMT_VERTEXDATA ? D3D_OK : D3DERR_NOTAVAILABLE;
    if (resourceType == D3DRTYPE_INDEXBUFFER)
        return checkFormat == D3DFMT_INDEX16 || checkFormat == D3DFMT_INDEX32 ? D3D_OK
                                                                              : D3DERR_NOTAVAILABLE;
    if (resourceType != D3DRTYPE_SURFACE && resourceType != D3DRTYPE_TEXTURE)
        return D3DERR_NOTAVAILABLE;
    const GlFormat* format = glFormat(checkFormat);
    if (!format)
        return D3DERR_NOTAVAILABLE;
    // Depth-stencil formats are offered for surfaces and not for textures. This branch always
    // returns, so a usage that also has the render target bit is judged as depth-stencil alone.
    if (usage & D3DUSAGE_DEPTHSTENCIL)
        return resourceType == D3DRTYPE_SURFACE && adapter_.depthStencilFormats.count(checkFormat)
                   ? D3D_OK
                   : D3DERR_NOTAVAILABLE;
    // A depth format asked for without depth-stencil usage is not available.
    if (format->depth)
        return D3DERR_NOTAVAILABLE;
    if ((usage & D3DUSAGE_RENDERTARGET) && !adapter_.renderTargetFormats.count(checkFormat))
        return D3DERR_NOTAVAILABLE;
    // This is a success code: the format can be used, but mipmaps will not be generated for it. It
    // comes last so that a format failing an earlier test is not reported as usable.
    if (usage & D3DUSAGE_AUTOGENMIPMAP)
        return D3DOK_NOAUTOGEN;
    return D3D_OK;
}

HRESULT GlSystem::CheckDeviceMultiSampleType(std::uint32_t adapter, D3DDEVTYPE deviceType,
                                             D3DFORMAT surfaceFormat, bool,
                                             D3DMULTISAMPLE_TYPE multiSampleType,
                                             std::uint32_t* levels) {
    // Cleared first so that every failure below leaves 0 levels with the caller.
    if (levels)
        *levels = 0;
    if (adapter != 0)
        return D3DERR_INVALIDCALL;
    if (!known(adapter, deviceType))
        return D3DERR_NOTAVAILABLE;
    // Colour and depth-stencil formats are both accepted, since a multisampled target needs a
    // depth buffer with the same sample count.
    if (!adapter_.renderTargetFormats.count(surfaceFormat) &&
        !adapter_.depthStencilFormats.count(surfaceFormat))
        return D3DERR_NOTAVAILABLE;
    // With a limit of 8 samples the non-maskable type reports 3 levels, so qualities 0 to 2 can be
    // requested.
    const std::uint32_t count = qualityLevels(multiSampleType);
    if (count == 0)
        return D3DERR_NOTAVAILABLE;
    if (levels)
        *levels = count;
    return D3D_OK;
}

HRESULT GlSystem::CheckDepthStencilMatch(std::uint32_t adapter, D3DDEVTYPE deviceType,
                                         D3DFORMAT adapterFormat, D3DFORMAT renderTargetFormat,
                                         D3DFORMAT depthStencilFormat) {
    if (adapter != 0)
        return D3DERR_INVALIDCALL;
    if (!known(adapter, deviceType) || adapterFormat != DISPLAY_FORMAT)
        return D3DERR_NOTAVAILABLE;
    // The two formats are looked up independently: any renderable colour format matches any
    // supported depth-stencil format.
    return adapter_.renderTargetFormats.count(renderTargetFormat) &&
                   adapter_.depthStencilFormats.count(depthStencilFormat)
               ? D3D_OK
               : D3DERR_NOTAVAILABLE;
}

HRESULT GlSystem::GetDeviceCaps(std::uint32_t adapter, D3DDEVTYPE deviceType, D3DCAPS9* out) {
    if (adapter != 0 || !out)
        return D3DERR_INVALIDCALL;
    if (!known(adapter, deviceType))
        return D3DERR_NOTAVAILABLE;
    *out = caps();
    return D3D_OK;
}

HRESULT GlSystem::CreateDevice(std::uint32_t adapter, D3DDEVTYPE deviceType,
                               os::Window* focusWindow, std::uint32_t behaviorFlags,
                               D3DPRESENT_PARAMETERS* parameters, Device** device) {
    // Done before validation so that the failures below leave a null device; a null pointer itself
    // is refused by the next test.
    if (device)
        *device = nullptr;
    if (adapter != 0 || !parameters || !device)
        return D3DERR_INVALIDCALL;
    if (!known(adapter, deviceType))
        return D3DERR_NOTAVAILABLE;
    // The window in the parameters takes precedence, and the focus window is used only when that
    // is null. With neither there is nothing to draw into.
    os::Window* window = parameters->hDeviceWindow ? parameters->hDeviceWindow : focusWindow;
    if (!window)
        return D3DERR_INVALIDCALL;
    return GlDevice::create(*this, *window, behaviorFlags, *parameters, device);
}

} // namespace gpu::gl
