/*
 * Answers what an adapter's device types support by searching plain lists, and builds a ready-made
 * set of such lists. Each query walks its list from the front and stops at the first entry that
 * fits, so a combination with no entry counts as unsupported. The standard catalog fills the lists
 * for one adapter by crossing small sets of formats. Because the queries keep no cache or index, a
 * change to a list takes effect at the next query.
 */
#include "platform/gpu/recording/Catalog.h"

namespace gpu::recording {

// Returns the first entry of the type, or null when the adapter has none. The pointer leads into
// deviceTypes, so adding or removing entries there can leave it dangling.
const DeviceTypeConfig* AdapterConfig::find(D3DDEVTYPE type) const {
    for (const DeviceTypeConfig& config : deviceTypes) {
        if (config.type == type) {
            return &config;
        }
    }
    return nullptr;
}

// Reuses the const search so that both overloads agree. Casting the const away is sound because
// this overload runs on a non-const adapter, whose entries may be changed.
DeviceTypeConfig* AdapterConfig::find(D3DDEVTYPE type) {
    return const_cast<DeviceTypeConfig*>(static_cast<const AdapterConfig*>(this)->find(type));
}

// All three values must match one entry exactly: windowed and full-screen support are separate
// entries, and neither implies the other.
bool DeviceTypeConfig::supportsSwapChain(D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
                                         bool windowed) const {
    for (const SwapChainFormat& f : swapChainFormats) {
        if (f.adapterFormat == adapterFormat && f.backBufferFormat == backBufferFormat &&
            f.windowed == windowed) {
            return true;
        }
    }
    return false;
}

bool DeviceTypeConfig::supportsResource(D3DRESOURCETYPE resourceType, D3DFORMAT format,
                                        std::uint32_t usage) const {
    for (const ResourceFormat& f : resourceFormats) {
        // The mask keeps the bits that were asked for but are not allowed. Asking for dynamic and
        // render-target usage of an entry that allows just dynamic leaves the render-target bit,
        // so the search goes on. A usage of 0 passes on any entry of the type and format. Bits are
        // not pooled over entries: one entry has to allow them all.
        if (f.resourceType == resourceType && f.format == format && (usage & ~f.usage) == 0) {
            return true;
        }
    }
    return false;
}

// The result is a count, so valid qualities run from 0 to the count minus one. With 0 for an
// unsupported type, a test of the form quality >= count refuses every quality.
std::uint32_t DeviceTypeConfig::multiSampleQualityLevels(D3DFORMAT format,
                                                         D3DMULTISAMPLE_TYPE multiSample) const {
    // Answered before the list is searched, and for any format, even one with no entries at all.
    if (multiSample == D3DMULTISAMPLE_NONE) {
        return 1;
    }
    for (const MultiSampleFormat& f : multiSampleFormats) {
        if (f.format == format && f.type == multiSample) {
            return f.qualityLevels;
        }
    }
    return 0;
}

bool DeviceTypeConfig::matchesDepthStencil(D3DFORMAT renderTargetFormat,
                                           D3DFORMAT depthStencilFormat) const {
    for (const DepthStencilMatch& m : depthStencilMatches) {
        if (m.renderTargetFormat == renderTargetFormat &&
            m.depthStencilFormat == depthStencilFormat) {
            return true;
        }
    }
    return false;
}

Catalog Catalog::standard() {
    AdapterConfig adapter;
    // Two formats by four sizes give eight modes, with the four X8R8G8B8 ones first. That order is
    // kept in the list.
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
        for (auto [width, height] :
             {std::pair{640u, 480u}, {800u, 600u}, {1024u, 768u}, {1280u, 1024u}}) {
            adapter.modes.push_back({width, height, 60, format});
        }
    }
    adapter.deviceTypes.push_back(standardDeviceType(D3DDEVTYPE_HAL));
    adapter.deviceTypes.push_back(standardDeviceType(D3DDEVTYPE_REF));
    Catalog catalog;
    catalog.adapters.push_back(std::move(adapter));
    return catalog;
}

// The type goes into the two type fields and changes nothing else, so HAL and REF devices made
// here answer every support query alike.
DeviceTypeConfig Catalog::standardDeviceType(D3DDEVTYPE type) {
    DeviceTypeConfig config;
    config.type = type;
    // A reference, so the assignments below fill the caps inside config rather than a copy.
    D3DCAPS9& caps = config.caps;
    caps.DeviceType = type;
    caps.Caps2 = D3DCAPS2_CANMANAGERESOURCE | D3DCAPS2_DYNAMICTEXTURES | D3DCAPS2_CANAUTOGENMIPMAP;
    // completePresentParameters tests a requested interval against this mask, so an interval
    // removed here is refused there.
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE |
                                 D3DPRESENT_INTERVAL_TWO | D3DPRESENT_INTERVAL_THREE |
                                 D3DPRESENT_INTERVAL_FOUR;
    caps.CursorCaps = D3DCURSORCAPS_COLOR;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE |
                   D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_DRAWPRIMITIVES2EX;
    caps.PrimitiveMiscCaps = D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW | D3DPMISCCAPS_CULLCCW |
                             D3DPMISCCAPS_COLORWRITEENABLE | D3DPMISCCAPS_BLENDOP;
    caps.RasterCaps = D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_SCISSORTEST;
    caps.ZCmpCaps = D3DPCMPCAPS_ALL;
    caps.AlphaCmpCaps = D3DPCMPCAPS_ALL;
    caps.TextureCaps = D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_MIPMAP | D3DPTEXTURECAPS_PERSPECTIVE;
    caps.TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR |
                             D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR |
                             D3DPTFILTERCAPS_MIPFPOINT | D3DPTFILTERCAPS_MIPFLINEAR;
    caps.TextureAddressCaps =
        D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_CLAMP | D3DPTADDRESSCAPS_MIRROR;
    caps.MaxTextureWidth = 4096;
    caps.MaxTextureHeight = 4096;
    caps.StencilCaps = D3DSTENCILCAPS_ALL;
    caps.MaxTextureBlendStages = 8;
    caps.MaxSimultaneousTextures = 8;
    caps.MaxPrimitiveCount = 0xFFFFFF;
    caps.MaxVertexIndex = 0xFFFFFF;
    caps.MaxStreams = 16;
    caps.MaxStreamStride = 255;
    caps.VertexShaderVersion = D3DVS_VERSION(3, 0);
    caps.PixelShaderVersion = D3DPS_VERSION(3, 0);
    caps.NumSimultaneousRTs = 1;

    // Each pass adds three entries, six in all. The display format comes first in an entry: an
    // X8R8G8B8 display takes back buffers with or without alpha, an R5G6B5 display just its own
    // format.
    for (bool windowed : {false, true}) {
        config.swapChainFormats.push_back({D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, windowed});
        config.swapChainFormats.push_back({D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, windowed});
        config.swapChainFormats.push_back({D3DFMT_R5G6B5, D3DFMT_R5G6B5, windowed});
    }

    // The query bits are listed beside the real usages because supportsResource treats them alike:
    // a query for filtering fails unless its bit is in the entry.
    const std::uint32_t textureUsage = D3DUSAGE_DYNAMIC | D3DUSAGE_AUTOGENMIPMAP |
                                       D3DUSAGE_QUERY_FILTER | D3DUSAGE_QUERY_WRAPANDMIP;
    const D3DFORMAT renderTargets[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5,
                                       D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5};
    const D3DFORMAT textures[] = {D3DFMT_A4R4G4B4, D3DFMT_A8,   D3DFMT_L8,
                                  D3DFMT_A8L8,     D3DFMT_DXT1, D3DFMT_DXT2,
                                  D3DFMT_DXT3,     D3DFMT_DXT4, D3DFMT_DXT5};
    const D3DFORMAT depthStencils[] = {D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D32};
    for (D3DFORMAT format : renderTargets) {
        config.resourceFormats.push_back(
            {D3DRTYPE_TEXTURE, format,
             textureUsage | D3DUSAGE_RENDERTARGET | D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING});
        // Surfaces get the render-target bit alone, so a dynamic surface in these formats is
        // refused although a dynamic texture is accepted.
        config.resourceFormats.push_back({D3DRTYPE_SURFACE, format, D3DUSAGE_RENDERTARGET});
    }
    for (D3DFORMAT format : textures) {
        config.resourceFormats.push_back({D3DRTYPE_TEXTURE, format, textureUsage});
        // With no usage bits allowed, this entry matches just when none are asked for.
        config.resourceFormats.push_back({D3DRTYPE_SURFACE, format, 0});
    }
    // Depth-stencil formats are listed as surfaces and not as textures. Pairing each of the four
    // with each of the five render-target formats gives 20 matches.
    for (D3DFORMAT format : depthStencils) {
        config.resourceFormats.push_back({D3DRTYPE_SURFACE, format, D3DUSAGE_DEPTHSTENCIL});
        for (D3DFORMAT target : renderTargets) {
            config.depthStencilMatches.push_back({target, format});
        }
    }
    // Four levels allow qualities 0 to 3, one level allows quality 0. D3DMULTISAMPLE_NONE is left
    // out because multiSampleQualityLevels answers it without the list.
    auto addMultiSample = [&](D3DFORMAT format) {
        config.multiSampleFormats.push_back({format, D3DMULTISAMPLE_NONMASKABLE, 4});
        config.multiSampleFormats.push_back({format, D3DMULTISAMPLE_2_SAMPLES, 1});
        config.multiSampleFormats.push_back({format, D3DMULTISAMPLE_4_SAMPLES, 1});
    };
    for (D3DFORMAT format : renderTargets) {
        addMultiSample(format);
    }
    // Depth formats need their own entries: completePresentParameters checks the sample type and
    // quality against the back buffer and the automatic depth-stencil format separately.
    for (D3DFORMAT format : depthStencils) {
        addMultiSample(format);
    }
    return config;
}

} // namespace gpu::recording
