/*
 * Turns flexible vertex formats into element declarations and measures declarations.
 * declarationFromFvf checks the bits, then appends elements in memory order while a running offset
 * grows by declTypeSize. fvfVertexSize builds that same declaration and measures it with
 * declarationStreamSize, so size and layout come from one source. The functions share no state;
 * attributeLocation stands apart and maps usages to shader inputs.
 */
#include "platform/gpu/VertexFormat.h"

namespace gpu {

namespace {

// The upper 16 bits are all accepted because they hold the sizes of the eight coordinate sets. The
// bits left out, 0x0001 and 0x2000, make a format invalid.
constexpr std::uint32_t KNOWN_FVF_BITS =
    D3DFVF_POSITION_MASK | D3DFVF_NORMAL | D3DFVF_PSIZE | D3DFVF_DIFFUSE | D3DFVF_SPECULAR |
    D3DFVF_TEXCOUNT_MASK | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR | 0xFFFF0000u;

// Floats in texture coordinate set `set` of the format.
std::uint32_t texCoordFloats(std::uint32_t fvf, std::uint32_t set) {
    // Two bits per set: for set 1 the shift is 18, so D3DFVF_TEXCOORDSIZE3(1), which is 0x40000,
    // yields 1 and thus three floats. The limit of eight sets in validFvf keeps the shift below
    // 32.
    switch ((fvf >> (set * 2 + 16)) & 3u) {
    case D3DFVF_TEXTUREFORMAT1:
        return 1;
    case D3DFVF_TEXTUREFORMAT3:
        return 3;
    case D3DFVF_TEXTUREFORMAT4:
        return 4;
    default:
        return 2;
    }
}

// Relies on the float types being numbered consecutively: 3 floats give 0 + 2, D3DDECLTYPE_FLOAT3.
std::uint8_t floatType(std::uint32_t floats) {
    return static_cast<std::uint8_t>(D3DDECLTYPE_FLOAT1 + (floats - 1));
}

bool validFvf(std::uint32_t fvf) {
    if ((fvf & ~KNOWN_FVF_BITS) != 0)
        return false;
    const std::uint32_t position = fvf & D3DFVF_POSITION_MASK;
    // Bit 0x4000 belongs to the position mask only for the sake of D3DFVF_XYZW; with another
    // position code, or alone, it is rejected.
    if ((position & 0x4000u) != 0 && position != D3DFVF_XYZW)
        return false;
    // The count field has four bits and could say 15, but size bits exist for only eight sets.
    return ((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT) <= 8;
}

// Number of blend values (weights and the optional last beta) of an XYZBn format.
std::uint32_t blendValues(std::uint32_t position) {
    // The XYZBn codes go up in steps of 2 from D3DFVF_XYZRHW: D3DFVF_XYZB3 is 10, and (10 - 4) / 2
    // = 3.
    return position >= D3DFVF_XYZB1 && position <= D3DFVF_XYZB5 ? (position - D3DFVF_XYZRHW) / 2
                                                                : 0;
}

} // namespace

int attributeLocation(std::uint8_t usage, std::uint8_t usageIndex) {
    switch (usage) {
    case D3DDECLUSAGE_POSITION:
    case D3DDECLUSAGE_POSITIONT:
        return usageIndex == 0 ? ATTRIBUTE_POSITION : -1;
    case D3DDECLUSAGE_NORMAL:
        return usageIndex == 0 ? ATTRIBUTE_NORMAL : -1;
    case D3DDECLUSAGE_TEXCOORD:
        if (usageIndex == 0)
            return ATTRIBUTE_TEXCOORD0;
        // Sets 1 to 3 go to locations 4 to 6, as location 3 is taken by the colour. A format may
        // have eight sets, but those from 4 on reach no program.
        return usageIndex <= 3 ? 3 + usageIndex : -1;
    case D3DDECLUSAGE_COLOR:
        if (usageIndex == 0)
            return ATTRIBUTE_COLOR0;
        return usageIndex == 1 ? 7 : -1;
    case D3DDECLUSAGE_TANGENT:
        return usageIndex == 0 ? 8 : -1;
    case D3DDECLUSAGE_BINORMAL:
        return usageIndex == 0 ? 9 : -1;
    case D3DDECLUSAGE_BLENDWEIGHT:
        return usageIndex == 0 ? 10 : -1;
    case D3DDECLUSAGE_BLENDINDICES:
        return usageIndex == 0 ? 11 : -1;
    case D3DDECLUSAGE_PSIZE:
        return usageIndex == 0 ? 12 : -1;
    default:
        return -1;
    }
}

std::uint32_t declTypeSize(std::uint8_t type) {
    switch (type) {
    case D3DDECLTYPE_FLOAT1:
    case D3DDECLTYPE_D3DCOLOR:
    case D3DDECLTYPE_UBYTE4:
    case D3DDECLTYPE_SHORT2:
    case D3DDECLTYPE_UBYTE4N:
    case D3DDECLTYPE_SHORT2N:
    case D3DDECLTYPE_USHORT2N:
    case D3DDECLTYPE_UDEC3:
    case D3DDECLTYPE_DEC3N:
    case D3DDECLTYPE_FLOAT16_2:
        return 4;
    case D3DDECLTYPE_FLOAT2:
    case D3DDECLTYPE_SHORT4:
    case D3DDECLTYPE_SHORT4N:
    case D3DDECLTYPE_USHORT4N:
    case D3DDECLTYPE_FLOAT16_4:
        return 8;
    case D3DDECLTYPE_FLOAT3:
        return 12;
    case D3DDECLTYPE_FLOAT4:
        return 16;
    default:
        return 0;
    }
}

// The result is 0 for invalid bits and also for a valid format without components, such as 0.
std::uint32_t fvfVertexSize(std::uint32_t fvf) {
    std::vector<D3DVERTEXELEMENT9> elements;
    if (!declarationFromFvf(fvf, elements))
        return 0;
    return declarationStreamSize(elements.data(), 0);
}

bool declarationFromFvf(std::uint32_t fvf, std::vector<D3DVERTEXELEMENT9>& out) {
    out.clear();
    if (!validFvf(fvf))
        return false;
    std::uint16_t offset = 0;
    // Places an element at the running offset and moves the offset past it, so the order of the
    // calls below is the memory layout.
    auto add = [&](std::uint8_t type, std::uint8_t usage, std::uint8_t index) {
        out.push_back({0, offset, type, D3DDECLMETHOD_DEFAULT, usage, index});
        offset = static_cast<std::uint16_t>(offset + declTypeSize(type));
    };
    const std::uint32_t position = fvf & D3DFVF_POSITION_MASK;
    if (position == D3DFVF_XYZRHW) {
        add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITIONT, 0);
    } else if (position == D3DFVF_XYZW) {
        add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION, 0);
    } else if (position != 0) {
        add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
        std::uint32_t weights = blendValues(position);
        // The last beta replaces the final blend value by four bytes of indices. D3DFVF_XYZB4 with
        // D3DFVF_LASTBETA_UBYTE4 has position at 0, three weights at 12 and indices at 24, 28
        // bytes in all. If both flags are set, UBYTE4 wins.
        const bool lastBetaUbyte4 = (fvf & D3DFVF_LASTBETA_UBYTE4) != 0;
        const bool lastBetaColor = (fvf & D3DFVF_LASTBETA_D3DCOLOR) != 0;
        if (lastBetaUbyte4 || lastBetaColor)
            --weights;
        if (weights > 0)
            add(floatType(weights), D3DDECLUSAGE_BLENDWEIGHT, 0);
        if (lastBetaUbyte4)
            add(D3DDECLTYPE_UBYTE4, D3DDECLUSAGE_BLENDINDICES, 0);
        else if (lastBetaColor)
            add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_BLENDINDICES, 0);
    }
    if (fvf & D3DFVF_NORMAL)
        add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0);
    if (fvf & D3DFVF_PSIZE)
        add(D3DDECLTYPE_FLOAT1, D3DDECLUSAGE_PSIZE, 0);
    if (fvf & D3DFVF_DIFFUSE)
        add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0);
    if (fvf & D3DFVF_SPECULAR)
        add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 1);
    // With D3DFVF_XYZ, D3DFVF_NORMAL and one set of default size, the set starts at 24 and the
    // vertex takes 32 bytes.
    const std::uint32_t sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    for (std::uint32_t set = 0; set < sets; ++set)
        add(floatType(texCoordFloats(fvf, set)), D3DDECLUSAGE_TEXCOORD,
            static_cast<std::uint8_t>(set));
    out.push_back(D3DDECL_END());
    return true;
}

int declarationLength(const D3DVERTEXELEMENT9* elements) {
    if (!elements)
        return -1;
    // One step more than the maximum, so that the marker can follow 64 full elements. An array
    // without a marker must have all 65 entries readable.
    for (std::uint32_t i = 0; i < MAXD3DDECLLENGTH + 1; ++i)
        if (elements[i].Stream == 0xFF && elements[i].Type == D3DDECLTYPE_UNUSED)
            return static_cast<int>(i);
    return -1;
}

std::uint32_t declarationStreamSize(const D3DVERTEXELEMENT9* elements, std::uint16_t stream) {
    const int length = declarationLength(elements);
    std::uint32_t size = 0;
    // A null or unterminated array has length -1, so the loop does not run and the size is 0.
    for (int i = 0; i < length; ++i) {
        const D3DVERTEXELEMENT9& element = elements[i];
        if (element.Stream != stream)
            continue;
        // The furthest end is taken, not a sum, so elements may come in any order and leave gaps:
        // FLOAT3 at 0 and FLOAT2 at 16 give 24. Padding after the last element is not counted.
        const std::uint32_t end = element.Offset + declTypeSize(element.Type);
        if (end > size)
            size = end;
    }
    return size;
}

} // namespace gpu
