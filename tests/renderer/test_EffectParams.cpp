/*
 * Checks how a parameter set keeps named values, pointers and textures and sends them to an effect
 * as SetValue calls. Entries may be added before or after setEffect, which ties their names to the
 * effect; apply then makes the calls, which the tests read back from the log. Pointers and texture
 * proxies are followed at apply, so what they refer to must still exist then.
 */
#include "renderer/EffectParameterNames.h"
#include "renderer/EffectParams.h"
#include "tests/renderer/RecordingScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace name = trelis::effectParameter;
using Texts = std::vector<std::string>;
using trelis::EffectParams;

class EffectParamsTest : public RecordingScene {
protected:
    // The members below are initialised before this body runs, so loading the effect and the
    // texture leaves nothing in the log.
    EffectParamsTest() { backend.log().clear(); }

    Texts setValues() { return backend.log().texts("Effect.SetValue"); }

    fx::Effect* const tinted = effects.getResource("tinted.fx")->object;
    trelis::ResourceProxy<gpu::Texture>* const quadrants = textures.getResource("quadrants.png");
};

TEST_F(EffectParamsTest, AppliesTheValuesThePointersAndTheTexturesTheEffectDeclares) {
    const math::Vector4 tint{1.0f, 0.5f, 0.0f, 1.0f};
    EffectParams params;
    params.addTexture(name::tBase, quadrants);
    params.addPointer(name::vColor, sizeof tint, &tint);
    params.addValue("dwUndeclared", 9);
    params.setEffect(tinted);
    params.addMatrix(name::mWorld, math::matrixTranslation(1.0f, 2.0f, 3.0f));
    params.addVector(name::vColor, {0.25f, 0.25f, 0.25f, 1.0f});
    params.addValue(name::dwCull, gpu::D3DCULL_NONE);

    params.apply();

    // Calls go out by kind, not in the order of adding: values, vectors, matrices, pointers,
    // textures. vColor is given twice, and the pointer's tint comes later and so is the one that
    // stays. Sizes are in bytes: 64 for the sixteen floats of a matrix.
    EXPECT_EQ(
        setValues(),
        (Texts{"Effect#1.SetValue(dwCull, 1, 4)",
               "Effect#1.SetValue(vColor, [0.25, 0.25, 0.25, 1], 16)",
               "Effect#1.SetValue(mWorld, [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1], 64)",
               "Effect#1.SetValue(vColor, [1, 0.5, 0, 1], 16)",
               "Effect#1.SetValue(tBase, Texture#1, 8)"}));
    for (const auto& call : backend.log().callsNamed("Effect.SetValue")) {
        EXPECT_EQ(call.result, gpu::D3D_OK) << call.text();
    }
}

TEST_F(EffectParamsTest, TextureFollowsItsProxyThroughAReloadWithoutRebinding) {
    EffectParams params;
    params.addTexture(name::tBase, quadrants);
    params.setEffect(tinted);
    params.apply();
    const gpu::Texture* const before = quadrants->object;

    textures.reload();
    params.apply();

    // Were the object the same, the second call would not show that the proxy was read again.
    ASSERT_NE(quadrants->object, before);
    EXPECT_EQ(setValues(), (Texts{"Effect#1.SetValue(tBase, Texture#1, 8)",
                                  "Effect#1.SetValue(tBase, Texture#2, 8)"}));
}

TEST_F(EffectParamsTest, ClearedSetAppliesNothingAndStaysBound) {
    EffectParams params;
    params.addValue(name::dwCull, gpu::D3DCULL_CW);
    params.addTexture(name::tBase, quadrants);
    params.setEffect(tinted);

    params.clear();
    params.apply();

    EXPECT_EQ(setValues(), Texts{});
    EXPECT_EQ(params.effect(), tinted);
    EXPECT_TRUE(params.empty());
}

TEST_F(EffectParamsTest, CopyTakesTheEffectAndEveryEntryWithItsHandle) {
    const math::Matrix placed = math::matrixTranslation(4.0f, 0.0f, 0.0f);
    EffectParams params;
    params.addPointer(name::mWorld, sizeof placed, &placed);
    params.addValue(name::dwCull, gpu::D3DCULL_CCW);
    params.addVector(name::vColor, {0.5f, 0.25f, 1.0f, 1.0f});
    params.setEffect(tinted);

    EffectParams copy;
    // An entry that the assignment must replace: if it survived, dwCull would be logged as 1 and
    // not 3.
    copy.addValue(name::dwCull, gpu::D3DCULL_NONE);
    copy = params;
    // The copy holds its own values.
    params.clear();
    // setEffect was never called on the copy, so the effect and the handles can only have come
    // with the assignment.
    copy.apply();

    EXPECT_EQ(copy.effect(), tinted);
    EXPECT_EQ(
        setValues(),
        (Texts{"Effect#1.SetValue(dwCull, 3, 4)",
               "Effect#1.SetValue(vColor, [0.5, 0.25, 1, 1], 16)",
               "Effect#1.SetValue(mWorld, [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 0, 0, 1], 64)"}));
}

TEST_F(EffectParamsTest, BindingAnotherEffectResolvesTheNamesOnIt) {
    EffectParams params;
    params.addValue(name::dwCull, gpu::D3DCULL_CW);
    params.addVector(name::vColor, {1.0f, 1.0f, 1.0f, 1.0f});
    params.setEffect(tinted);
    // Unbinding drops the effect but keeps the entries, which the next setEffect looks up afresh.
    params.setEffect(nullptr);
    EXPECT_EQ(params.effect(), nullptr);

    params.setEffect(effects.getResource("twopass.fx")->object);
    params.apply();

    // No call is expected for dwCull on this effect. Effect#1 is twopass.fx here and tinted.fx in
    // the other tests, so the number does not stand for one particular effect.
    EXPECT_EQ(setValues(), Texts{"Effect#1.SetValue(vColor, [1, 1, 1, 1], 16)"});
}

} // namespace
