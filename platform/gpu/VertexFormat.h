#pragma once

#include <cstdint>
#include <vector>

namespace gpu {

// Flexible vertex format bits (SetFVF, CreateVertexBuffer). The components lie in
// this order: position, blend weights, normal, point size, diffuse, specular,
// texture coordinate sets.
inline constexpr std::uint32_t D3DFVF_RESERVED0 = 0x001u;
inline constexpr std::uint32_t D3DFVF_POSITION_MASK = 0x400Eu;
inline constexpr std::uint32_t D3DFVF_XYZ = 0x002u;
inline constexpr std::uint32_t D3DFVF_XYZRHW = 0x004u;
inline constexpr std::uint32_t D3DFVF_XYZB1 = 0x006u;
inline constexpr std::uint32_t D3DFVF_XYZB2 = 0x008u;
inline constexpr std::uint32_t D3DFVF_XYZB3 = 0x00Au;
inline constexpr std::uint32_t D3DFVF_XYZB4 = 0x00Cu;
inline constexpr std::uint32_t D3DFVF_XYZB5 = 0x00Eu;
inline constexpr std::uint32_t D3DFVF_XYZW = 0x4002u;
inline constexpr std::uint32_t D3DFVF_NORMAL = 0x010u;
inline constexpr std::uint32_t D3DFVF_PSIZE = 0x020u;
inline constexpr std::uint32_t D3DFVF_DIFFUSE = 0x040u;
inline constexpr std::uint32_t D3DFVF_SPECULAR = 0x080u;
inline constexpr std::uint32_t D3DFVF_TEXCOUNT_MASK = 0xF00u;
inline constexpr std::uint32_t D3DFVF_TEXCOUNT_SHIFT = 8;
inline constexpr std::uint32_t D3DFVF_TEX0 = 0x000u;
inline constexpr std::uint32_t D3DFVF_TEX1 = 0x100u;
inline constexpr std::uint32_t D3DFVF_TEX2 = 0x200u;
inline constexpr std::uint32_t D3DFVF_TEX3 = 0x300u;
inline constexpr std::uint32_t D3DFVF_TEX4 = 0x400u;
inline constexpr std::uint32_t D3DFVF_TEX5 = 0x500u;
inline constexpr std::uint32_t D3DFVF_TEX6 = 0x600u;
inline constexpr std::uint32_t D3DFVF_TEX7 = 0x700u;
inline constexpr std::uint32_t D3DFVF_TEX8 = 0x800u;
inline constexpr std::uint32_t D3DFVF_LASTBETA_UBYTE4 = 0x1000u;
inline constexpr std::uint32_t D3DFVF_LASTBETA_D3DCOLOR = 0x8000u;

// Per-set texture coordinate sizes (two bits per set from bit 16; 0 means two floats).
inline constexpr std::uint32_t D3DFVF_TEXTUREFORMAT1 = 3u;
inline constexpr std::uint32_t D3DFVF_TEXTUREFORMAT2 = 0u;
inline constexpr std::uint32_t D3DFVF_TEXTUREFORMAT3 = 1u;
inline constexpr std::uint32_t D3DFVF_TEXTUREFORMAT4 = 2u;
constexpr std::uint32_t D3DFVF_TEXCOORDSIZE1(std::uint32_t set) {
    return D3DFVF_TEXTUREFORMAT1 << (set * 2 + 16);
}
constexpr std::uint32_t D3DFVF_TEXCOORDSIZE2(std::uint32_t) {
    return D3DFVF_TEXTUREFORMAT2;
}
constexpr std::uint32_t D3DFVF_TEXCOORDSIZE3(std::uint32_t set) {
    return D3DFVF_TEXTUREFORMAT3 << (set * 2 + 16);
}
constexpr std::uint32_t D3DFVF_TEXCOORDSIZE4(std::uint32_t set) {
    return D3DFVF_TEXTUREFORMAT4 << (set * 2 + 16);
}

enum D3DDECLTYPE : std::uint8_t {
    D3DDECLTYPE_FLOAT1 = 0,
    D3DDECLTYPE_FLOAT2 = 1,
    D3DDECLTYPE_FLOAT3 = 2,
    D3DDECLTYPE_FLOAT4 = 3,
    D3DDECLTYPE_D3DCOLOR = 4, // four bytes B, G, R, A, read as (r, g, b, a) in 0..1
    D3DDECLTYPE_UBYTE4 = 5,
    D3DDECLTYPE_SHORT2 = 6,
    D3DDECLTYPE_SHORT4 = 7,
    D3DDECLTYPE_UBYTE4N = 8,
    D3DDECLTYPE_SHORT2N = 9,
    D3DDECLTYPE_SHORT4N = 10,
    D3DDECLTYPE_USHORT2N = 11,
    D3DDECLTYPE_USHORT4N = 12,
    D3DDECLTYPE_UDEC3 = 13,
    D3DDECLTYPE_DEC3N = 14,
    D3DDECLTYPE_FLOAT16_2 = 15,
    D3DDECLTYPE_FLOAT16_4 = 16,
    D3DDECLTYPE_UNUSED = 17,
};

enum D3DDECLMETHOD : std::uint8_t {
    D3DDECLMETHOD_DEFAULT = 0,
    D3DDECLMETHOD_PARTIALU = 1,
    D3DDECLMETHOD_PARTIALV = 2,
    D3DDECLMETHOD_CROSSUV = 3,
    D3DDECLMETHOD_UV = 4,
    D3DDECLMETHOD_LOOKUP = 5,
    D3DDECLMETHOD_LOOKUPPRESAMPLED = 6,
};

enum D3DDECLUSAGE : std::uint8_t {
    D3DDECLUSAGE_POSITION = 0,
    D3DDECLUSAGE_BLENDWEIGHT = 1,
    D3DDECLUSAGE_BLENDINDICES = 2,
    D3DDECLUSAGE_NORMAL = 3,
    D3DDECLUSAGE_PSIZE = 4,
    D3DDECLUSAGE_TEXCOORD = 5,
    D3DDECLUSAGE_TANGENT = 6,
    D3DDECLUSAGE_BINORMAL = 7,
    D3DDECLUSAGE_TESSFACTOR = 8,
    D3DDECLUSAGE_POSITIONT = 9,
    D3DDECLUSAGE_COLOR = 10,
    D3DDECLUSAGE_FOG = 11,
    D3DDECLUSAGE_DEPTH = 12,
    D3DDECLUSAGE_SAMPLE = 13,
};

// One element of a vertex declaration; a declaration is an array of them ending
// with D3DDECL_END().
struct D3DVERTEXELEMENT9 {
    std::uint16_t Stream = 0;
    std::uint16_t Offset = 0;
    std::uint8_t Type = D3DDECLTYPE_FLOAT3;
    std::uint8_t Method = D3DDECLMETHOD_DEFAULT;
    std::uint8_t Usage = D3DDECLUSAGE_POSITION;
    std::uint8_t UsageIndex = 0;
    bool operator==(const D3DVERTEXELEMENT9&) const = default;
};

constexpr D3DVERTEXELEMENT9 D3DDECL_END() {
    return {0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0};
}

inline constexpr std::uint32_t MAXD3DDECLLENGTH = 64;
inline constexpr std::uint32_t MAX_STREAMS = 16;

// The GLSL attribute location each declaration usage is bound to, for programs:
//   layout(location = 0) POSITION 0 (and POSITIONT 0)
//   layout(location = 1) NORMAL 0
//   layout(location = 2) TEXCOORD 0
//   layout(location = 3) COLOR 0 (D3DCOLOR elements arrive as vec4 r, g, b, a in 0..1)
//   4, 5, 6: TEXCOORD 1, 2, 3; 7: COLOR 1; 8: TANGENT 0; 9: BINORMAL 0;
//   10: BLENDWEIGHT 0; 11: BLENDINDICES 0; 12: PSIZE 0
// Elements of other usages are not fed to programs (attributeLocation gives -1).
inline constexpr int ATTRIBUTE_POSITION = 0;
inline constexpr int ATTRIBUTE_NORMAL = 1;
inline constexpr int ATTRIBUTE_TEXCOORD0 = 2;
inline constexpr int ATTRIBUTE_COLOR0 = 3;
int attributeLocation(std::uint8_t usage, std::uint8_t usageIndex);

// Bytes one element of the type occupies (0 for UNUSED or an unknown type).
std::uint32_t declTypeSize(std::uint8_t type);

// Bytes per vertex of a flexible vertex format (0 when the bits are invalid).
std::uint32_t fvfVertexSize(std::uint32_t fvf);

// The declaration equivalent to a flexible vertex format on stream 0, ending with
// D3DDECL_END(); false (and out left empty) when the bits are invalid.
bool declarationFromFvf(std::uint32_t fvf, std::vector<D3DVERTEXELEMENT9>& out);

// Number of elements before the end marker, or -1 when none is found within
// MAXD3DDECLLENGTH elements.
int declarationLength(const D3DVERTEXELEMENT9* elements);

// Bytes per vertex of one stream of a declaration: the furthest element end.
std::uint32_t declarationStreamSize(const D3DVERTEXELEMENT9* elements, std::uint16_t stream);

} // namespace gpu
