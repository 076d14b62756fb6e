/*
 * Capability constants and the structure that carries them from a device to its callers. Most
 * constants are single bits meant for one particular field of D3DCAPS9, and a caller tests them
 * with a bitwise and. The same number recurs with another meaning in another group, so a bit must
 * be tested against its own field. The shader versions are packed numbers instead and are compared
 * by size.
 */
#pragma once

#include "platform/gpu/DeviceTypes.h"

#include <cstdint>

namespace gpu {

// Device capability bits the engine reads (and a few that describe the backends).
inline constexpr std::uint32_t D3DCAPS_READ_SCANLINE = 0x00020000u;

// Bits of Caps2. FULLSCREENGAMMA has the same value as D3DCAPS_READ_SCANLINE, which belongs to
// Caps, so mixing up the two fields gives a wrong answer without any error.
inline constexpr std::uint32_t D3DCAPS2_FULLSCREENGAMMA = 0x00020000u;
inline constexpr std::uint32_t D3DCAPS2_CANCALIBRATEGAMMA = 0x00100000u;
inline constexpr std::uint32_t D3DCAPS2_CANMANAGERESOURCE = 0x10000000u;
inline constexpr std::uint32_t D3DCAPS2_DYNAMICTEXTURES = 0x20000000u;
inline constexpr std::uint32_t D3DCAPS2_CANAUTOGENMIPMAP = 0x40000000u;

// Bits of CursorCaps.
inline constexpr std::uint32_t D3DCURSORCAPS_COLOR = 0x00000001u;
inline constexpr std::uint32_t D3DCURSORCAPS_LOWRES = 0x00000002u;

// Bits of DevCaps. HWTRANSFORMANDLIGHT tells whether hardware vertex processing can be asked for,
// and PUREDEVICE whether a pure device can.
inline constexpr std::uint32_t D3DDEVCAPS_EXECUTESYSTEMMEMORY = 0x00000010u;
inline constexpr std::uint32_t D3DDEVCAPS_TLVERTEXSYSTEMMEMORY = 0x00000040u;
inline constexpr std::uint32_t D3DDEVCAPS_TLVERTEXVIDEOMEMORY = 0x00000080u;
inline constexpr std::uint32_t D3DDEVCAPS_TEXTURESYSTEMMEMORY = 0x00000100u;
inline constexpr std::uint32_t D3DDEVCAPS_TEXTUREVIDEOMEMORY = 0x00000200u;
inline constexpr std::uint32_t D3DDEVCAPS_DRAWPRIMTLVERTEX = 0x00000400u;
inline constexpr std::uint32_t D3DDEVCAPS_CANRENDERAFTERFLIP = 0x00000800u;
inline constexpr std::uint32_t D3DDEVCAPS_DRAWPRIMITIVES2 = 0x00002000u;
inline constexpr std::uint32_t D3DDEVCAPS_SEPARATETEXTUREMEMORIES = 0x00004000u;
inline constexpr std::uint32_t D3DDEVCAPS_DRAWPRIMITIVES2EX = 0x00008000u;
inline constexpr std::uint32_t D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x00010000u;
inline constexpr std::uint32_t D3DDEVCAPS_CANBLTSYSTONONLOCAL = 0x00020000u;
inline constexpr std::uint32_t D3DDEVCAPS_HWRASTERIZATION = 0x00080000u;
inline constexpr std::uint32_t D3DDEVCAPS_PUREDEVICE = 0x00100000u;

// Bits of PrimitiveMiscCaps. Each cull mode has its own bit, so support for one says nothing about
// the others.
inline constexpr std::uint32_t D3DPMISCCAPS_MASKZ = 0x00000002u;
inline constexpr std::uint32_t D3DPMISCCAPS_CULLNONE = 0x00000010u;
inline constexpr std::uint32_t D3DPMISCCAPS_CULLCW = 0x00000020u;
inline constexpr std::uint32_t D3DPMISCCAPS_CULLCCW = 0x00000040u;
inline constexpr std::uint32_t D3DPMISCCAPS_COLORWRITEENABLE = 0x00000080u;
inline constexpr std::uint32_t D3DPMISCCAPS_CLIPPLANESCALEDPOINTS = 0x00000100u;
inline constexpr std::uint32_t D3DPMISCCAPS_CLIPTLVERTS = 0x00000200u;
inline constexpr std::uint32_t D3DPMISCCAPS_TSSARGTEMP = 0x00000400u;
inline constexpr std::uint32_t D3DPMISCCAPS_BLENDOP = 0x00000800u;
inline constexpr std::uint32_t D3DPMISCCAPS_NULLREFERENCE = 0x00001000u;
// This bit and the two MRT bits below matter only with several render targets at once, while
// Device::SetRenderTarget takes index 0 only.
inline constexpr std::uint32_t D3DPMISCCAPS_INDEPENDENTWRITEMASKS = 0x00004000u;
inline constexpr std::uint32_t D3DPMISCCAPS_PERSTAGECONSTANT = 0x00008000u;
inline constexpr std::uint32_t D3DPMISCCAPS_FOGANDSPECULARALPHA = 0x00010000u;
inline constexpr std::uint32_t D3DPMISCCAPS_SEPARATEALPHABLEND = 0x00020000u;
inline constexpr std::uint32_t D3DPMISCCAPS_MRTINDEPENDENTBITDEPTHS = 0x00040000u;
inline constexpr std::uint32_t D3DPMISCCAPS_MRTPOSTPIXELSHADERBLENDING = 0x00080000u;

// Bits of RasterCaps.
inline constexpr std::uint32_t D3DPRASTERCAPS_DITHER = 0x00000001u;
inline constexpr std::uint32_t D3DPRASTERCAPS_ZTEST = 0x00000010u;
inline constexpr std::uint32_t D3DPRASTERCAPS_SCISSORTEST = 0x01000000u;
inline constexpr std::uint32_t D3DPRASTERCAPS_SLOPESCALEDEPTHBIAS = 0x02000000u;
inline constexpr std::uint32_t D3DPRASTERCAPS_DEPTHBIAS = 0x04000000u;
inline constexpr std::uint32_t D3DPRASTERCAPS_MULTISAMPLE_TOGGLE = 0x08000000u;

// Serves both ZCmpCaps and AlphaCmpCaps, which share one layout: eight bits, one for each function
// from NEVER to ALWAYS.
inline constexpr std::uint32_t D3DPCMPCAPS_ALL = 0x000000FFu; // every comparison function

// Bits of TextureCaps. Not all of them are abilities: POW2 and SQUAREONLY are restrictions when
// set, and NONPOW2CONDITIONAL relaxes POW2 under certain conditions.
inline constexpr std::uint32_t D3DPTEXTURECAPS_PERSPECTIVE = 0x00000001u;
inline constexpr std::uint32_t D3DPTEXTURECAPS_POW2 = 0x00000002u;
inline constexpr std::uint32_t D3DPTEXTURECAPS_ALPHA = 0x00000004u;
inline constexpr std::uint32_t D3DPTEXTURECAPS_SQUAREONLY = 0x00000020u;
inline constexpr std::uint32_t D3DPTEXTURECAPS_NONPOW2CONDITIONAL = 0x00000100u;
inline constexpr std::uint32_t D3DPTEXTURECAPS_MIPMAP = 0x00004000u;

// Bits of TextureFilterCaps, grouped by use: minification from bit 8, mip filtering from bit 16,
// magnification from bit 24. Linear minification therefore does not imply linear magnification;
// each is tested by itself.
inline constexpr std::uint32_t D3DPTFILTERCAPS_MINFPOINT = 0x00000100u;
inline constexpr std::uint32_t D3DPTFILTERCAPS_MINFLINEAR = 0x00000200u;
inline constexpr std::uint32_t D3DPTFILTERCAPS_MINFANISOTROPIC = 0x00000400u;
inline constexpr std::uint32_t D3DPTFILTERCAPS_MIPFPOINT = 0x00010000u;
inline constexpr std::uint32_t D3DPTFILTERCAPS_MIPFLINEAR = 0x00020000u;
inline constexpr std::uint32_t D3DPTFILTERCAPS_MAGFPOINT = 0x01000000u;
inline constexpr std::uint32_t D3DPTFILTERCAPS_MAGFLINEAR = 0x02000000u;
inline constexpr std::uint32_t D3DPTFILTERCAPS_MAGFANISOTROPIC = 0x04000000u;

// Bits of TextureAddressCaps. INDEPENDENTUV is no address mode: it says that U and V may use
// different ones.
inline constexpr std::uint32_t D3DPTADDRESSCAPS_WRAP = 0x00000001u;
inline constexpr std::uint32_t D3DPTADDRESSCAPS_MIRROR = 0x00000002u;
inline constexpr std::uint32_t D3DPTADDRESSCAPS_CLAMP = 0x00000004u;
inline constexpr std::uint32_t D3DPTADDRESSCAPS_BORDER = 0x00000008u;
inline constexpr std::uint32_t D3DPTADDRESSCAPS_INDEPENDENTUV = 0x00000010u;
inline constexpr std::uint32_t D3DPTADDRESSCAPS_MIRRORONCE = 0x00000020u;

// Bits of StencilCaps: the eight operations in bits 0 to 7 and two-sided stencil in bit 8.
inline constexpr std::uint32_t D3DSTENCILCAPS_ALL = 0x000001FFu; // every op and two-sided

// A shader model version as packed by the customary macros (major in bits 8-15).
constexpr std::uint32_t D3DVS_VERSION(std::uint32_t major, std::uint32_t minor) {
    // Version 3.0 gives 0xFFFE0300. The minor number must stay below 256, or it would run into the
    // major one.
    return 0xFFFE0000u | (major << 8) | minor;
}
// Version 3.0 gives 0xFFFF0300. The upper half differs from that of vertex shaders, so any pixel
// version is greater than any vertex version; compare only versions of one kind.
constexpr std::uint32_t D3DPS_VERSION(std::uint32_t major, std::uint32_t minor) {
    return 0xFFFF0000u | (major << 8) | minor;
}

// What a device type of an adapter can do. DevCaps, PrimitiveMiscCaps,
// PresentationIntervals and MaxTextureWidth are what the engine reads.
struct D3DCAPS9 {
    // With these defaults a fresh structure describes the HAL device of adapter 0 with no
    // abilities and all limits 0, so whoever fills it need only name what is supported.
    D3DDEVTYPE DeviceType = D3DDEVTYPE_HAL;
    std::uint32_t AdapterOrdinal = 0;
    std::uint32_t Caps = 0;
    std::uint32_t Caps2 = 0;
    std::uint32_t Caps3 = 0;
    // A set of D3DPRESENT_INTERVAL bits. D3DPRESENT_INTERVAL_DEFAULT is 0 and so cannot be tested
    // as a bit.
    std::uint32_t PresentationIntervals = 0;
    std::uint32_t CursorCaps = 0;
    std::uint32_t DevCaps = 0;
    std::uint32_t PrimitiveMiscCaps = 0;
    std::uint32_t RasterCaps = 0;
    std::uint32_t ZCmpCaps = 0;
    std::uint32_t SrcBlendCaps = 0;
    std::uint32_t DestBlendCaps = 0;
    std::uint32_t AlphaCmpCaps = 0;
    std::uint32_t ShadeCaps = 0;
    std::uint32_t TextureCaps = 0;
    std::uint32_t TextureFilterCaps = 0;
    std::uint32_t TextureAddressCaps = 0;
    std::uint32_t MaxTextureWidth = 0;
    std::uint32_t MaxTextureHeight = 0;
    std::uint32_t MaxTextureAspectRatio = 0;
    std::uint32_t MaxAnisotropy = 0;
    std::uint32_t StencilCaps = 0;
    std::uint32_t FVFCaps = 0;
    std::uint32_t TextureOpCaps = 0;
    // The number of blending stages, which may be larger than the number of textures usable at
    // once, given by the next field.
    std::uint32_t MaxTextureBlendStages = 0;
    std::uint32_t MaxSimultaneousTextures = 0;
    std::uint32_t MaxPrimitiveCount = 0;
    // The largest index, not a count. A value above 0xFFFF means that 32-bit indices can be used.
    std::uint32_t MaxVertexIndex = 0;
    std::uint32_t MaxStreams = 0;
    std::uint32_t MaxStreamStride = 0;
    // Packed as by D3DVS_VERSION, and the next field as by D3DPS_VERSION. The default 0 compares
    // below every packed version, so a test for a minimum version fails.
    std::uint32_t VertexShaderVersion = 0;
    std::uint32_t PixelShaderVersion = 0;
    std::uint32_t NumSimultaneousRTs = 0;
};

} // namespace gpu
