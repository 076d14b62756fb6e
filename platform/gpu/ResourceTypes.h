/*
 * Holds the vocabulary for creating, locking and describing resources: pools, usage bits, lock
 * flags, resource kinds, sample counts and the structures that report them. Usage and lock flags
 * are plain integers to be joined with |, while the enums each name one choice. The description
 * structures start with defaults that suit their kind of resource.
 */
#pragma once

#include "platform/gpu/Format.h"

#include <cstdint>

namespace gpu {

// Where a resource lives. Default-pool resources must be released before Reset and
// made again after it; managed ones survive it.
enum D3DPOOL : std::uint32_t {
    D3DPOOL_DEFAULT = 0,
    D3DPOOL_MANAGED = 1,
    D3DPOOL_SYSTEMMEM = 2,
    D3DPOOL_SCRATCH = 3,
};

// Usage bits given at creation (and asked about by CheckDeviceFormat).
inline constexpr std::uint32_t D3DUSAGE_RENDERTARGET = 0x00000001u;
// Usage bits and lock flags are separate sets whose values overlap: 0x00000010 is
// D3DUSAGE_SOFTWAREPROCESSING here and D3DLOCK_READONLY below. Both are plain integers, so the
// compiler will not notice one passed in place of the other.
inline constexpr std::uint32_t D3DUSAGE_DEPTHSTENCIL = 0x00000002u;
inline constexpr std::uint32_t D3DUSAGE_WRITEONLY = 0x00000008u;
inline constexpr std::uint32_t D3DUSAGE_SOFTWAREPROCESSING = 0x00000010u;
inline constexpr std::uint32_t D3DUSAGE_DONOTCLIP = 0x00000020u;
inline constexpr std::uint32_t D3DUSAGE_POINTS = 0x00000040u;
inline constexpr std::uint32_t D3DUSAGE_RTPATCHES = 0x00000080u;
inline constexpr std::uint32_t D3DUSAGE_NPATCHES = 0x00000100u;
inline constexpr std::uint32_t D3DUSAGE_DYNAMIC = 0x00000200u;
inline constexpr std::uint32_t D3DUSAGE_AUTOGENMIPMAP = 0x00000400u;
inline constexpr std::uint32_t D3DUSAGE_DMAP = 0x00004000u;
inline constexpr std::uint32_t D3DUSAGE_QUERY_LEGACYBUMPMAP = 0x00008000u;
inline constexpr std::uint32_t D3DUSAGE_QUERY_SRGBREAD = 0x00010000u;
inline constexpr std::uint32_t D3DUSAGE_QUERY_FILTER = 0x00020000u;
inline constexpr std::uint32_t D3DUSAGE_QUERY_SRGBWRITE = 0x00040000u;
inline constexpr std::uint32_t D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING = 0x00080000u;
inline constexpr std::uint32_t D3DUSAGE_QUERY_VERTEXTEXTURE = 0x00100000u;
inline constexpr std::uint32_t D3DUSAGE_QUERY_WRAPANDMIP = 0x00200000u;

// Lock flags.
inline constexpr std::uint32_t D3DLOCK_READONLY = 0x00000010u;
inline constexpr std::uint32_t D3DLOCK_NOSYSLOCK = 0x00000800u;
// A promise by the caller not to touch data that earlier draws may still be reading, so the lock
// need not wait for them.
inline constexpr std::uint32_t D3DLOCK_NOOVERWRITE = 0x00001000u;
// Gives up the old contents, so everything needed afterwards has to be written again.
inline constexpr std::uint32_t D3DLOCK_DISCARD = 0x00002000u;
inline constexpr std::uint32_t D3DLOCK_DONOTWAIT = 0x00004000u;
inline constexpr std::uint32_t D3DLOCK_NO_DIRTY_UPDATE = 0x00008000u;

// Numbering starts at 1, so a zeroed value matches none of these kinds.
enum D3DRESOURCETYPE : std::uint32_t {
    D3DRTYPE_SURFACE = 1,
    D3DRTYPE_VOLUME = 2,
    D3DRTYPE_TEXTURE = 3,
    D3DRTYPE_VOLUMETEXTURE = 4,
    D3DRTYPE_CUBETEXTURE = 5,
    D3DRTYPE_VERTEXBUFFER = 6,
    D3DRTYPE_INDEXBUFFER = 7,
};

// From 2 upwards the value equals the number of samples. 0 and 1 do not follow that rule: 1 is the
// non-maskable kind, not one sample, so code that reads the value as a count must treat both
// apart.
enum D3DMULTISAMPLE_TYPE : std::uint32_t {
    D3DMULTISAMPLE_NONE = 0,
    D3DMULTISAMPLE_NONMASKABLE = 1,
    D3DMULTISAMPLE_2_SAMPLES = 2,
    D3DMULTISAMPLE_3_SAMPLES = 3,
    D3DMULTISAMPLE_4_SAMPLES = 4,
    D3DMULTISAMPLE_5_SAMPLES = 5,
    D3DMULTISAMPLE_6_SAMPLES = 6,
    D3DMULTISAMPLE_7_SAMPLES = 7,
    D3DMULTISAMPLE_8_SAMPLES = 8,
    D3DMULTISAMPLE_9_SAMPLES = 9,
    D3DMULTISAMPLE_10_SAMPLES = 10,
    D3DMULTISAMPLE_11_SAMPLES = 11,
    D3DMULTISAMPLE_12_SAMPLES = 12,
    D3DMULTISAMPLE_13_SAMPLES = 13,
    D3DMULTISAMPLE_14_SAMPLES = 14,
    D3DMULTISAMPLE_15_SAMPLES = 15,
    D3DMULTISAMPLE_16_SAMPLES = 16,
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format = D3DFMT_UNKNOWN;
    D3DRESOURCETYPE Type = D3DRTYPE_SURFACE;
    std::uint32_t Usage = 0;
    D3DPOOL Pool = D3DPOOL_DEFAULT;
    D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
    std::uint32_t MultiSampleQuality = 0;
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
};

// A locked surface or texture level: rows of Pitch bytes, the top row first.
struct D3DLOCKED_RECT {
    // Bytes from one row to the next, which can be more than the pixels fill: a row of five 3-byte
    // pixels needs 15 bytes but may be padded to 16. Step by Pitch, not by width times pixel size.
    std::int32_t Pitch = 0;
    void* pBits = nullptr;
};

struct D3DVERTEXBUFFER_DESC {
    D3DFORMAT Format = D3DFMT_VERTEXDATA;
    D3DRESOURCETYPE Type = D3DRTYPE_VERTEXBUFFER;
    std::uint32_t Usage = 0;
    D3DPOOL Pool = D3DPOOL_DEFAULT;
    // In bytes, not vertices.
    std::uint32_t Size = 0;
    std::uint32_t FVF = 0;
};

struct D3DINDEXBUFFER_DESC {
    // The index width decides how many indices fit in Size bytes: 600 bytes hold 300 16-bit or 150
    // 32-bit indices.
    D3DFORMAT Format = D3DFMT_INDEX16;
    D3DRESOURCETYPE Type = D3DRTYPE_INDEXBUFFER;
    std::uint32_t Usage = 0;
    D3DPOOL Pool = D3DPOOL_DEFAULT;
    std::uint32_t Size = 0;
};

} // namespace gpu
