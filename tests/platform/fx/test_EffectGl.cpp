/*
 * Draws meshes through effects on an OpenGL device and reads single pixels back, so parameters,
 * render states and techniques are judged by what reaches the image. A drawing test runs
 * beginFrame, Begin, Pass, drawSubset, End and endFrame in that order, then compares pixels as
 * "red green blue" text. The GlDrawing fixture supplies the device and the helpers, while effects
 * and meshes are loaded anew in each test. The last test draws nothing and reads the messages of
 * effect creation instead.
 */
#include "GlDrawing.h"

#include "platform/asset/CreateTexture.h"
#include "platform/math/Matrix.h"

#include <numbers>

namespace fx {
namespace {

// Pixels inside the two triangles of cull_pair.x: the clockwise one on the left
// and the counter-clockwise one on the right.
constexpr int kClockwiseX = 9, kClockwiseY = 9;
constexpr int kCounterX = 41, kCounterY = 9;

const std::string kBlack = "0 0 0";
const std::string kWhite = "255 255 255";

TEST_F(GlDrawing, DrawsATexturedSubsetWithTheCameraWorldTextureAndTint) {
    EffectPtr effect = loadEffect("textured.fx");
    MeshPtr mesh = loadMesh("textured_quads.x");
    gpu::Ref<gpu::Texture> texture;
    const std::string png = std::string(TAMBLO_FIXTURES_DIR) + "/asset/quadrants_2x2.png";
    ASSERT_EQ(asset::createTextureFromFileEx(gl_.device.get(), png.c_str(), asset::D3DX_DEFAULT,
                                             asset::D3DX_DEFAULT, 0, 0, gpu::D3DFMT_UNKNOWN,
                                             gpu::D3DPOOL_MANAGED, asset::D3DX_DEFAULT,
                                             asset::D3DX_DEFAULT, 0, texture.put()),
              gpu::D3D_OK);
    // Camera 5 units in front of the quads, 90 degrees wide: x and y map to x / 5.
    const math::Matrix view = math::matrixTranslation(0, 0, 5);
    // The cotangent of half the angle, 45 degrees, is 1, so the projection adds no scale of its
    // own and only the division by depth 5 is left.
    const math::Matrix projection =
        math::matrixPerspectiveFovLH(std::numbers::pi_v<float> / 2, 1, 1, 100);
    // One unit to the right becomes 1 / 5 = 0.2 in clip space, so a world matrix that is not
    // applied shifts the quads sideways in the image.
    const math::Matrix world = math::matrixTranslation(1, 0, 0);
    // Only green is scaled: 255 * 0.5 = 127.5, which the checks expect as 128. Red and blue keep
    // their full value, so a swapped channel would show.
    const float tint[4] = {1.0f, 0.5f, 1.0f, 1.0f};
    // A plain pointer for set; the reference in `texture` must stay alive until the draw is done.
    gpu::Texture* base = texture.get();

    beginFrame(gpu::D3DCOLOR_XRGB(0, 0, 0));
    std::uint32_t passes = 0;
    ASSERT_EQ(effect->Begin(&passes, 0), gpu::D3D_OK);
    ASSERT_EQ(passes, 1u);
    ASSERT_EQ(effect->Pass(0), gpu::D3D_OK);
    // Set inside the pass, as the renderer does, before the draw.
    set(*effect, "mView", view);
    set(*effect, "mProjection", projection);
    set(*effect, "mWorld", world);
    set(*effect, "vColor", tint);
    set(*effect, "tBase", base);
    drawSubset(*mesh, 1);
    ASSERT_EQ(effect->End(), gpu::D3D_OK);
    const gpu::Image image = endFrame("fx_textured_subset");

    // Subset 1 covers x 38..51, y 26..38; its texels halve green by the tint.
    EXPECT_EQ(rgbOf(image, 41, 29), "255 0 0");
    // The four probes fall one in each quarter of the quad, so flipped or swapped texture
    // coordinates would change them.
    EXPECT_EQ(rgbOf(image, 48, 29), "0 128 0");
    EXPECT_EQ(rgbOf(image, 41, 35), "0 0 255");
    EXPECT_EQ(rgbOf(image, 48, 35), "255 128 255");
    // Four pixels right of the quad's last column, 51, the clear colour must remain.
    EXPECT_EQ(rgbOf(image, 55, 32), kBlack);
    // Subset 0 (x 12..25) is not drawn.
    EXPECT_EQ(rgbOf(image, 19, 32), kBlack);
}

// One effect object goes through three cull modes, so each round also shows that a new value
// replaces the previous one. A mode names the winding that is removed: D3DCULL_CCW drops the
// counter-clockwise triangle and leaves the clockwise one.
TEST_F(GlDrawing, AnIntParameterDrivesTheCullMode) {
    EffectPtr effect = loadEffect("colored.fx");
    MeshPtr mesh = loadMesh("cull_pair.x");
    struct Case {
        std::int32_t cull;
        const char* name;
        bool clockwiseShown;
        bool counterShown;
    };
    for (const Case c : {Case{gpu::D3DCULL_CCW, "fx_cull_ccw", true, false},
                         Case{gpu::D3DCULL_CW, "fx_cull_cw", false, true},
                         Case{gpu::D3DCULL_NONE, "fx_cull_none", true, true}}) {
        beginFrame(gpu::D3DCOLOR_XRGB(0, 0, 0));
        set(*effect, "dwCull", c.cull); // before Begin: applied by Pass
        std::uint32_t passes = 0;
        ASSERT_EQ(effect->Begin(&passes, 0), gpu::D3D_OK);
        ASSERT_EQ(effect->Pass(0), gpu::D3D_OK);
        drawSubset(*mesh, 0);
        ASSERT_EQ(effect->End(), gpu::D3D_OK);
        const gpu::Image image = endFrame(c.name);
        // Black is the clear colour, so it means that the triangle was culled.
        EXPECT_EQ(rgbOf(image, kClockwiseX, kClockwiseY), c.clockwiseShown ? kWhite : kBlack)
            << c.name;
        EXPECT_EQ(rgbOf(image, kCounterX, kCounterY), c.counterShown ? kWhite : kBlack) << c.name;
    }
}

// The tint is set only through `setter` and only `user` is drawn, so cyan can reach the pixels
// only through the pool that both effects were loaded with.
TEST_F(GlDrawing, ASharedParameterSetOnOneEffectColoursTheOther) {
    EffectPool* rawPool = nullptr;
    ASSERT_EQ(createEffectPool(&rawPool), gpu::D3D_OK);
    // Declared before the effects, so it is destroyed after them.
    PoolPtr pool(rawPool);
    EffectPtr setter = loadEffect("shared_setter.fx", pool.get());
    EffectPtr user = loadEffect("shared_user.fx", pool.get());
    MeshPtr mesh = loadMesh("cull_pair.x");
    const float cyan[4] = {0.0f, 1.0f, 1.0f, 1.0f};
    set(*setter, "vTint", cyan);

    beginFrame(gpu::D3DCOLOR_XRGB(0, 0, 0));
    std::uint32_t passes = 0;
    ASSERT_EQ(user->Begin(&passes, 0), gpu::D3D_OK);
    ASSERT_EQ(user->Pass(0), gpu::D3D_OK);
    drawSubset(*mesh, 0);
    ASSERT_EQ(user->End(), gpu::D3D_OK);
    const gpu::Image image = endFrame("fx_shared_parameter");
    EXPECT_EQ(rgbOf(image, kClockwiseX, kClockwiseY), "0 255 255");
    EXPECT_EQ(rgbOf(image, kCounterX, kCounterY), "0 255 255");
}

TEST_F(GlDrawing, FallsBackToTheFirstTechniqueTheDeviceCanRun) {
    EffectPtr effect = loadEffect("fallback.fx");
    MeshPtr mesh = loadMesh("cull_pair.x");
    D3DXHANDLE technique = nullptr;
    // A null handle starts the search at the first technique of the effect.
    ASSERT_EQ(effect->FindNextValidTechnique(nullptr, &technique), gpu::D3D_OK);
    EXPECT_EQ(technique, effect->GetTechniqueByName("Present"));
    // Finding a technique does not select it, so it is set before Begin.
    ASSERT_EQ(effect->SetTechnique(technique), gpu::D3D_OK);

    beginFrame(gpu::D3DCOLOR_XRGB(0, 0, 0));
    std::uint32_t passes = 0;
    ASSERT_EQ(effect->Begin(&passes, 0), gpu::D3D_OK);
    ASSERT_EQ(effect->Pass(0), gpu::D3D_OK);
    drawSubset(*mesh, 0);
    ASSERT_EQ(effect->End(), gpu::D3D_OK);
    const gpu::Image image = endFrame("fx_technique_fallback");
    EXPECT_EQ(rgbOf(image, kClockwiseX, kClockwiseY), "0 255 0");
}

// Two effects draw in turn on one device. A state left over from the first would spoil the second,
// which is expected to show plain white.
TEST_F(GlDrawing, EndRestoresTheStatesAPassChanged) {
    EffectPtr changes = loadEffect("states.fx");
    EffectPtr colored = loadEffect("colored.fx");
    MeshPtr mesh = loadMesh("cull_pair.x");
    set(*colored, "dwCull", std::int32_t{gpu::D3DCULL_NONE});
    set(*colored, "vColor", std::array<float, 4>{1, 1, 1, 1});

    // Inside the pass only red and blue are written: the blue program shows blue.
    beginFrame(gpu::D3DCOLOR_XRGB(0, 0, 0));
    std::uint32_t passes = 0;
    ASSERT_EQ(changes->Begin(&passes, 0), gpu::D3D_OK);
    ASSERT_EQ(changes->Pass(0), gpu::D3D_OK);
    drawSubset(*mesh, 0);
    ASSERT_EQ(changes->End(), gpu::D3D_OK);
    EXPECT_EQ(rgbOf(endFrame("fx_states_in_pass"), kClockwiseX, kClockwiseY), "0 0 255");

    // After End every channel is written again: white stays white.
    beginFrame(gpu::D3DCOLOR_XRGB(0, 0, 0));
    ASSERT_EQ(colored->Begin(&passes, 0), gpu::D3D_OK);
    ASSERT_EQ(colored->Pass(0), gpu::D3D_OK);
    drawSubset(*mesh, 0);
    ASSERT_EQ(colored->End(), gpu::D3D_OK);
    // With a write mask of red and blue still in force, white would lose its green and read "255 0
    // 255".
    EXPECT_EQ(rgbOf(endFrame("fx_states_after_end"), kCounterX, kCounterY), kWhite);
}

TEST_F(GlDrawing, GlslMessagesGiveTheLinesOfTheEffectFile) {
    const std::string path = std::string(TAMBLO_FIXTURES_DIR) + "/fx/warnings.fx";
    Effect* effect = nullptr;
    Buffer* messages = nullptr;
    // Creation succeeds although one technique does not compile; the problem is reported as a
    // warning in `messages`.
    ASSERT_EQ(createEffectFromFile(gl_.device.get(), path.c_str(), nullptr, &effect, &messages),
              gpu::D3D_OK);
    ASSERT_TRUE(messages);
    // The text is copied because the pointer belongs to the buffer, which is released next.
    const std::string text = static_cast<const char*>(messages->GetBufferPointer());
    messages->Release();
    // The call of the unknown function is on line 14 of the file.
    const std::string header =
        path + "(26): warning: technique 'Broken' pass 'Only': programs do not compile or link: ";
    ASSERT_NE(text.find(header), std::string::npos) << text;
    // The search starts at the header, so a match in earlier text does not count. The colon before
    // 14 keeps a number such as 114 from matching.
    EXPECT_NE(text.find(":14(", text.find(header)), std::string::npos) << text;
    // The technique that failed is passed over, and the one that works is current without a call
    // to SetTechnique.
    EXPECT_EQ(effect->GetCurrentTechnique(), effect->GetTechniqueByName("Working"));
    effect->Release();
}

} // namespace
} // namespace fx
