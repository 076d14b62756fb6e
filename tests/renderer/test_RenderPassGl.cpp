// A whole render pass on the headless GL device: the render target clears, the
// visibility step marks a render list, and the render context draws two meshes of
// two queues with their world matrices, tints and textures inside the global
// effect's pass. The picture is saved as TAMBLO_TEST_OUTPUT_DIR/render_pass.png.

#include "engine/records/ContextRegistry.h"
#include "engine/records/CurrentDevice.h"
#include "platform/gpu/Image.h"
#include "renderer/EffectParameterNames.h"
#include "renderer/MeshRenderComponent.h"
#include "renderer/RenderContext.h"
#include "renderer/RenderList.h"
#include "renderer/VisibilityContext.h"
#include "renderer/helpers/RenderTarget.h"
#include "resource/EffectBundle.h"
#include "resource/MeshBundle.h"
#include "resource/TextureBundle.h"
#include "tests/support/HeadlessGlDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
#include <string>

namespace {

namespace name = trelis::effectParameter;

constexpr int kSize = 128;

std::string directory(const std::string& kind) {
    return std::string(TAMBLO_FIXTURES_DIR) + "/RenderContext/" + kind + "/";
}

// Whether two colours differ by at most one step in each of red, green and blue.
::testing::AssertionResult closeTo(gpu::D3DCOLOR actual, gpu::D3DCOLOR expected) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((actual >> shift) & 0xFFu);
        const int e = static_cast<int>((expected >> shift) & 0xFFu);
        if (std::abs(a - e) > 1) {
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(RenderPassGl, DrawsTheVisibleMeshesOfEveryQueueOverTheClearedTarget) {
    testsupport::HeadlessGlDevice gl;
    ASSERT_TRUE(gl.make(kSize, kSize, true));
    gpu::Device* const device = gl.device.get();
    trelis::setCurrentDevice(device);
    {
        trelis::TextureBundle textures(directory("tex"));
        trelis::MeshBundle meshes(directory("mesh"));
        trelis::EffectBundle effects(directory("fx"));
        effects.onDeviceCreated();
        trelis::RenderContext render(effects);
        trelis::VisibilityContext visibility;
        trelis::ContextRegistry::instance().set(trelis::contextKey::render, &render);
        trelis::ContextRegistry::instance().set(trelis::contextKey::vis, &visibility);

        // What the owners hold: world matrices, tints and a cull mode.
        math::Matrix squareWorld;
        squareWorld(0, 0) = 2.0f;
        squareWorld(1, 1) = 2.0f;
        const math::Matrix tileWorld = math::matrixTranslation(2.0f, 2.0f, 0.0f);
        const math::Vector4 squareTint{0.5f, 1.0f, 1.0f, 1.0f};
        const math::Vector4 tileTint{1.0f, 0.5f, 0.0f, 1.0f};
        const std::uint32_t tileCull = gpu::D3DCULL_NONE;

        // The square (quad.x, queue 0) spans x and y -2 to 2 with the four texels of
        // quadrants.png; the tile (the middle subset of subsets.x, queue 3) spans 1 to 3,
        // over the square's top-right corner. Both lie in the plane z = 0.
        trelis::MeshRenderComponent square(meshes.getResource("quad.x"), 0, "tinted.fx", 0,
                                           &squareWorld);
        square.params().addTexture(name::tBase, textures.getResource("quadrants.png"));
        square.params().addPointer(name::vColor, sizeof squareTint, &squareTint);
        square.params().addValue(name::dwCull, gpu::D3DCULL_NONE);
        trelis::MeshRenderComponent tile(meshes.getResource("subsets.x"), 1, "tinted.fx", 3,
                                         &tileWorld);
        tile.params().addTexture(name::tBase, textures.getResource("white.png"));
        tile.params().addPointer(name::vColor, sizeof tileTint, &tileTint);
        tile.params().addPointer(name::dwCull, sizeof tileCull, &tileCull);

        trelis::RenderList list;
        list.addMember(&tile);
        list.addMember(&square);
        tile.enable();
        square.enable();
        list.enable();

        // Seen from z = -4 with a 90-degree view: world x and y map to x / 4 and y / 4.
        render.camera().setCameraMatrix(math::matrixTranslation(0.0f, 0.0f, -4.0f));
        render.camera().setProjection(
            math::matrixPerspectiveFovLH(std::numbers::pi_v<float> / 2.0f, 1.0f, 1.0f, 100.0f));
        trelis::RenderTarget target;
        target.setClear(true, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, 0xff404040u, 1.0f, 0);

        target.begin();
        visibility.run();
        render.render();
        target.end();
        ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), gpu::D3D_OK);

        list.disable();
        square.disable();
        tile.disable();
        trelis::ContextRegistry::destroy();
        effects.onDeviceDeleted();
        meshes.onDeviceDeleted();
        textures.onDeviceDeleted();
    }
    trelis::setCurrentDevice(nullptr);

    const gpu::Image image = gl.window->readPixels();
    EXPECT_TRUE(image.savePng(std::string(TAMBLO_TEST_OUTPUT_DIR) + "/render_pass.png"));

    // The pixel showing the point (x, y) of the plane z = 0.
    const auto at = [&image](float x, float y) {
        return image.pixel(static_cast<int>((x / 4.0f + 1.0f) / 2.0f * kSize),
                           static_cast<int>((1.0f - y / 4.0f) / 2.0f * kSize));
    };
    EXPECT_TRUE(closeTo(at(-3.5f, 3.5f), 0x404040)) << "cleared background";
    EXPECT_TRUE(closeTo(at(3.5f, -3.5f), 0x404040)) << "cleared background";
    EXPECT_TRUE(closeTo(at(-1.5f, 0.5f), 0x800000)) << "square, top-left texel red, tinted";
    EXPECT_TRUE(closeTo(at(0.5f, 0.5f), 0x00ff00)) << "square, top-right texel green";
    EXPECT_TRUE(closeTo(at(-1.0f, -1.0f), 0x0000ff)) << "square, bottom-left texel blue";
    EXPECT_TRUE(closeTo(at(1.0f, -1.0f), 0x80ffff)) << "square, bottom-right texel white, tinted";
    EXPECT_TRUE(closeTo(at(2.5f, 2.5f), 0xff8000)) << "tile alone";
    EXPECT_TRUE(closeTo(at(1.5f, 1.5f), 0xff8000))
        << "tile over the square: queue 3 draws after queue 0";
    EXPECT_TRUE(closeTo(at(-0.5f, 1.5f), 0x800000))
        << "square, where the tile mesh's first subset would lie";
}

} // namespace
