/*
 * Checks the lookups that turn Direct3D values and vertex processing numbers into display text,
 * and those that give the bit widths of a format. The name lookups answer a value they do not know
 * with a fixed fallback text instead of failing.
 */
#include "engine/catalog/DeviceNames.h"

#include "engine/catalog/FormatProperties.h"

#include <gtest/gtest.h>

using namespace gpu;
using namespace trelis;

// The flag decides whether the D3DFMT_ prefix is kept; the rest of the name, including its letter
// case, stays the same.
TEST(DeviceNames, FormatNames) {
    EXPECT_EQ(formatName(D3DFMT_X8R8G8B8, true), "D3DFMT_X8R8G8B8");
    EXPECT_EQ(formatName(D3DFMT_X8R8G8B8, false), "X8R8G8B8");
    EXPECT_EQ(formatName(D3DFMT_UNKNOWN, false), "UNKNOWN");
    EXPECT_EQ(formatName(D3DFMT_D24X4S4, false), "D24X4S4");
    EXPECT_EQ(formatName(D3DFMT_DXT5, true), "D3DFMT_DXT5");
    EXPECT_EQ(formatName(D3DFMT_MULTI2_ARGB8, false), "MULTI2_ARGB8");
    EXPECT_EQ(formatName(D3DFMT_INDEX32, false), "INDEX32");
    EXPECT_EQ(formatName(D3DFMT_CxV8U8, true), "D3DFMT_CxV8U8");
    // Values without a name, with and without the prefix flag.
    for (const auto value : {999u, 37u, 82u, 83u, static_cast<std::uint32_t>(D3DFMT_R8G8_B8G8)}) {
        // The fallback text carries no prefix, so the flag makes no difference. The value is
        // streamed because all rounds of the loop share these assertions.
        EXPECT_EQ(formatName(static_cast<D3DFORMAT>(value), true), "Unknown format") << value;
        EXPECT_EQ(formatName(static_cast<D3DFORMAT>(value), false), "Unknown format") << value;
    }
}

TEST(DeviceNames, OptionNames) {
    EXPECT_EQ(deviceTypeName(D3DDEVTYPE_HAL), "Hardware accelerated");
    EXPECT_EQ(deviceTypeName(D3DDEVTYPE_REF), "Reference");
    EXPECT_EQ(deviceTypeName(D3DDEVTYPE_SW), "Software");
    EXPECT_EQ(deviceTypeName(D3DDEVTYPE_NULLREF), "Unknown");

    EXPECT_EQ(multiSampleName(D3DMULTISAMPLE_NONE), "None");
    EXPECT_EQ(multiSampleName(D3DMULTISAMPLE_NONMASKABLE), "Nonmaskable");
    EXPECT_EQ(multiSampleName(D3DMULTISAMPLE_2_SAMPLES), "2 samples");
    EXPECT_EQ(multiSampleName(D3DMULTISAMPLE_16_SAMPLES), "16 samples");
    // One past the highest sample count, 16, to test the upper edge.
    EXPECT_EQ(multiSampleName(static_cast<D3DMULTISAMPLE_TYPE>(17)), "Unknown");

    EXPECT_EQ(vertexProcessingName(0), "Software");
    EXPECT_EQ(vertexProcessingName(1), "Mixed");
    EXPECT_EQ(vertexProcessingName(2), "Hardware");
    EXPECT_EQ(vertexProcessingName(3), "Pure hardware");
    EXPECT_EQ(vertexProcessingName(4), "Unknown");

    EXPECT_EQ(presentIntervalName(D3DPRESENT_INTERVAL_DEFAULT), "Default");
    EXPECT_EQ(presentIntervalName(D3DPRESENT_INTERVAL_ONE), "One refresh");
    EXPECT_EQ(presentIntervalName(D3DPRESENT_INTERVAL_TWO), "Two refreshes");
    EXPECT_EQ(presentIntervalName(D3DPRESENT_INTERVAL_THREE), "Three refreshes");
    EXPECT_EQ(presentIntervalName(D3DPRESENT_INTERVAL_FOUR), "Four refreshes");
    EXPECT_EQ(presentIntervalName(D3DPRESENT_INTERVAL_IMMEDIATE), "Immediate");
    // 3 is the ONE and TWO bits together. The lookup names a single interval, not a mask such as
    // the caps hold.
    EXPECT_EQ(presentIntervalName(3), "Unknown");
}

// Unused X bits do not count, so D24X8 has no stencil bits. The alpha width is separate from the
// colour width: A2R10G10B10 gives 10, not 2.
TEST(FormatProperties, ChannelWidths) {
    EXPECT_EQ(colorChannelBits(D3DFMT_A2R10G10B10), 10);
    EXPECT_EQ(colorChannelBits(D3DFMT_X4R4G4B4), 4);
    EXPECT_EQ(colorChannelBits(D3DFMT_A8), 0);
    EXPECT_EQ(alphaChannelBits(D3DFMT_A1R5G5B5), 1);
    EXPECT_EQ(alphaChannelBits(D3DFMT_X8R8G8B8), 0);
    EXPECT_EQ(depthBits(D3DFMT_D15S1), 15);
    // Yields 0 rather than 16, which matters to callers that compare against a minimum depth.
    EXPECT_EQ(depthBits(D3DFMT_D16_LOCKABLE), 0);
    EXPECT_EQ(stencilBits(D3DFMT_D24X4S4), 4);
    EXPECT_EQ(stencilBits(D3DFMT_D24X8), 0);
}
