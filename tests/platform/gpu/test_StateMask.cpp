#include "platform/gpu/StateMask.h"

#include <gtest/gtest.h>

namespace {

using namespace gpu;

TEST(StateMask, PixelAndVertexBlocksHoldTheStatesOfTheirPipeline) {
    const StateMask pixel = StateMask::of(D3DSBT_PIXELSTATE);
    const StateMask vertex = StateMask::of(D3DSBT_VERTEXSTATE);
    auto renderState = [&](D3DRENDERSTATETYPE state, const char* what, bool inPixel,
                           bool inVertex) {
        EXPECT_EQ(pixel.renderStates[state], inPixel) << what;
        EXPECT_EQ(vertex.renderStates[state], inVertex) << what;
    };
    renderState(D3DRS_ALPHABLENDENABLE, "alpha blending", true, false);
    renderState(D3DRS_ZENABLE, "depth test", true, false);
    renderState(D3DRS_CULLMODE, "cull mode", false, true);
    renderState(D3DRS_LIGHTING, "lighting", false, true);
    renderState(D3DRS_FOGEND, "fog end", true, true);
    renderState(D3DRS_SHADEMODE, "shade mode", true, true);
    renderState(D3DRS_DEBUGMONITORTOKEN, "debug monitor token", false, false);

    for (std::uint32_t stage : {0u, MAX_TEXTURE_STAGES - 1}) {
        EXPECT_TRUE(pixel.stageStates[stage][D3DTSS_COLOROP]);
        EXPECT_FALSE(vertex.stageStates[stage][D3DTSS_COLOROP]);
        EXPECT_FALSE(pixel.stageStates[stage][D3DTSS_TEXCOORDINDEX]);
        EXPECT_TRUE(vertex.stageStates[stage][D3DTSS_TEXCOORDINDEX]);
    }
    for (std::uint32_t sampler : {0u, MAX_SAMPLERS - 1}) {
        EXPECT_TRUE(pixel.samplerStates[sampler][D3DSAMP_MINFILTER]);
        EXPECT_FALSE(vertex.samplerStates[sampler][D3DSAMP_MINFILTER]);
        EXPECT_FALSE(pixel.samplerStates[sampler][D3DSAMP_DMAPOFFSET]);
        EXPECT_TRUE(vertex.samplerStates[sampler][D3DSAMP_DMAPOFFSET]);
    }

    // Both hold the program, the vertex pipeline the vertex format; only a whole-device
    // block holds the other bindings, the viewport and the scissor rectangle.
    EXPECT_TRUE(pixel.program && vertex.program);
    EXPECT_FALSE(pixel.vertexFormat);
    EXPECT_TRUE(vertex.vertexFormat);
    for (const StateMask* mask : {&pixel, &vertex})
        EXPECT_FALSE(mask->indices || mask->viewport || mask->scissorRect || mask->textures.any() ||
                     mask->streams.any());
}

TEST(StateMask, AllBlockHoldsEveryEntry) {
    const StateMask all = StateMask::of(D3DSBT_ALL);
    EXPECT_TRUE(all.renderStates.all());
    for (const auto& stage : all.stageStates)
        EXPECT_TRUE(stage.all());
    for (const auto& sampler : all.samplerStates)
        EXPECT_TRUE(sampler.all());
    EXPECT_TRUE(all.textures.all());
    EXPECT_TRUE(all.streams.all());
    EXPECT_TRUE(all.indices && all.vertexFormat && all.program && all.viewport && all.scissorRect);
}

TEST(StateMask, CopyValuesTakesOnlyTheHeldEntries) {
    StateMask mask;
    mask.renderStates.set(D3DRS_CULLMODE);
    mask.stageStates[1].set(D3DTSS_COLOROP);
    mask.samplerStates[2].set(D3DSAMP_MAGFILTER);
    mask.viewport = true;
    StateValues from = StateValues::defaults(64, 32, true);
    from.renderStates[D3DRS_CULLMODE] = D3DCULL_NONE;
    from.renderStates[D3DRS_ZFUNC] = D3DCMP_ALWAYS;
    from.stageStates[1][D3DTSS_COLOROP] = D3DTOP_ADD;
    from.stageStates[0][D3DTSS_COLOROP] = D3DTOP_ADD;
    from.samplerStates[2][D3DSAMP_MAGFILTER] = D3DTEXF_LINEAR;
    from.samplerStates[3][D3DSAMP_MAGFILTER] = D3DTEXF_LINEAR;
    StateValues to = StateValues::defaults(8, 8, true);

    mask.copyValues(from, to);
    EXPECT_EQ(to.renderStates[D3DRS_CULLMODE], static_cast<std::uint32_t>(D3DCULL_NONE));
    EXPECT_EQ(to.renderStates[D3DRS_ZFUNC], static_cast<std::uint32_t>(D3DCMP_LESSEQUAL));
    EXPECT_EQ(to.stageStates[1][D3DTSS_COLOROP], static_cast<std::uint32_t>(D3DTOP_ADD));
    EXPECT_EQ(to.stageStates[0][D3DTSS_COLOROP], static_cast<std::uint32_t>(D3DTOP_MODULATE));
    EXPECT_EQ(to.samplerStates[2][D3DSAMP_MAGFILTER], static_cast<std::uint32_t>(D3DTEXF_LINEAR));
    EXPECT_EQ(to.samplerStates[3][D3DSAMP_MAGFILTER], static_cast<std::uint32_t>(D3DTEXF_POINT));
    EXPECT_EQ(to.viewport.Width, 64u);
    EXPECT_EQ(to.scissorRect.right, 8) << "the scissor rectangle is not held";
}

TEST(StateValues, DefaultsFollowTheTargetAndTheDepthBuffer) {
    const StateValues withDepth = StateValues::defaults(320, 200, true);
    const StateValues without = StateValues::defaults(320, 200, false);
    EXPECT_EQ(withDepth.renderStates[D3DRS_ZENABLE], static_cast<std::uint32_t>(D3DZB_TRUE));
    EXPECT_EQ(without.renderStates[D3DRS_ZENABLE], static_cast<std::uint32_t>(D3DZB_FALSE));
    EXPECT_EQ(withDepth.viewport, (D3DVIEWPORT9{0, 0, 320, 200, 0.0f, 1.0f}));
    EXPECT_EQ(withDepth.scissorRect, (os::Rect{0, 0, 320, 200}));

    // Stage 0 modulates, the others are off; each stage reads its own coordinates.
    EXPECT_EQ(withDepth.stageStates[0][D3DTSS_COLOROP],
              static_cast<std::uint32_t>(D3DTOP_MODULATE));
    EXPECT_EQ(withDepth.stageStates[1][D3DTSS_COLOROP], static_cast<std::uint32_t>(D3DTOP_DISABLE));
    EXPECT_EQ(withDepth.stageStates[5][D3DTSS_TEXCOORDINDEX], 5u);
    for (const auto& sampler : withDepth.samplerStates) {
        EXPECT_EQ(sampler[D3DSAMP_ADDRESSU], static_cast<std::uint32_t>(D3DTADDRESS_WRAP));
        EXPECT_EQ(sampler[D3DSAMP_MAXANISOTROPY], 1u);
    }
}

} // namespace
