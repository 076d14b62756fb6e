#include "platform/gpu/FormatInfo.h"
#include "platform/gpu/VertexFormat.h"

#include <gtest/gtest.h>

namespace {

using namespace gpu;

struct FvfSizeCase {
    std::uint32_t fvf;
    std::uint32_t size;
};

TEST(VertexFormat, FvfVertexSizes) {
    const FvfSizeCase cases[] = {
        {D3DFVF_XYZ, 12},
        {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28},
        {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, 32},
        {D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR, 20},
        {D3DFVF_XYZB2 | D3DFVF_LASTBETA_UBYTE4, 20},
        {D3DFVF_XYZ | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(1) | D3DFVF_TEXCOORDSIZE1(0), 28},
        {D3DFVF_XYZW | D3DFVF_PSIZE, 20},
        {0x001, 0},                  // reserved bit
        {D3DFVF_XYZRHW | 0x4000, 0}, // position bits that name no position
        {D3DFVF_XYZ | 0x0900, 0},    // nine texture coordinate sets
    };
    for (const FvfSizeCase& c : cases)
        EXPECT_EQ(fvfVertexSize(c.fvf), c.size) << std::hex << c.fvf;
}

TEST(VertexFormat, DeclarationFromFvfOrdersComponentsAsTheFormatLaysThemOut) {
    std::vector<D3DVERTEXELEMENT9> elements;
    ASSERT_TRUE(declarationFromFvf(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, elements));
    const std::vector<D3DVERTEXELEMENT9> expected = {
        {0, 0, D3DDECLTYPE_FLOAT4, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITIONT, 0},
        {0, 16, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
        {0, 20, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
        D3DDECL_END(),
    };
    EXPECT_EQ(elements, expected);
    EXPECT_EQ(declarationLength(elements.data()), 3);

    EXPECT_FALSE(declarationFromFvf(0x001, elements));
    EXPECT_TRUE(elements.empty());
}

TEST(VertexFormat, StreamSizeIsTheFurthestElementEndOfThatStream) {
    const D3DVERTEXELEMENT9 elements[] = {
        {0, 12, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_NORMAL, 0},
        {0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
        {1, 0, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
        D3DDECL_END(),
    };
    EXPECT_EQ(declarationStreamSize(elements, 0), 24u);
    EXPECT_EQ(declarationStreamSize(elements, 1), 4u);
    EXPECT_EQ(declarationStreamSize(elements, 2), 0u);
}

TEST(VertexFormat, DeclarationWithoutEndMarkerHasNoLength) {
    std::vector<D3DVERTEXELEMENT9> elements(MAXD3DDECLLENGTH + 1);
    EXPECT_EQ(declarationLength(elements.data()), -1);
    EXPECT_EQ(declarationLength(nullptr), -1);
}

TEST(VertexFormat, AttributeLocationsOfTheProgrammablePath) {
    EXPECT_EQ(attributeLocation(D3DDECLUSAGE_POSITION, 0), 0);
    EXPECT_EQ(attributeLocation(D3DDECLUSAGE_POSITIONT, 0), 0);
    EXPECT_EQ(attributeLocation(D3DDECLUSAGE_NORMAL, 0), 1);
    EXPECT_EQ(attributeLocation(D3DDECLUSAGE_TEXCOORD, 0), 2);
    EXPECT_EQ(attributeLocation(D3DDECLUSAGE_COLOR, 0), 3);
    EXPECT_EQ(attributeLocation(D3DDECLUSAGE_TEXCOORD, 3), 6);
    EXPECT_EQ(attributeLocation(D3DDECLUSAGE_TEXCOORD, 4), -1);
    EXPECT_EQ(attributeLocation(D3DDECLUSAGE_FOG, 0), -1);
}

TEST(FormatInfo, LevelChains) {
    EXPECT_EQ(fullChainLevels(256, 256), 9u);
    EXPECT_EQ(fullChainLevels(256, 1), 9u);
    EXPECT_EQ(fullChainLevels(1, 1), 1u);
    EXPECT_EQ(fullChainLevels(5, 3), 3u);
    EXPECT_EQ(levelSize(5, 1), 2u);
    EXPECT_EQ(levelSize(5, 3), 1u);
    EXPECT_EQ(levelSize(5, 40), 1u);
}

TEST(FormatInfo, PixelSizesAndDepthFormats) {
    EXPECT_EQ(formatBytesPerPixel(D3DFMT_A4R4G4B4), 2u);
    EXPECT_EQ(formatBytesPerPixel(D3DFMT_X8R8G8B8), 4u);
    EXPECT_EQ(formatBytesPerPixel(D3DFMT_A8), 1u);
    EXPECT_EQ(formatBytesPerPixel(D3DFMT_DXT1), 0u);
    EXPECT_TRUE(isDepthStencilFormat(D3DFMT_D24S8));
    EXPECT_FALSE(isDepthStencilFormat(D3DFMT_L16));
    EXPECT_TRUE(hasStencil(D3DFMT_D24S8));
    EXPECT_FALSE(hasStencil(D3DFMT_D24X8));
}

} // namespace
