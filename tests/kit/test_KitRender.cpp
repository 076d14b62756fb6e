// A picture of the medium example drawn with the kit's own meshes, textures and effects on the
// headless GL device: every piece where its stored matrix puts it, seen from above at an angle.
// The PNG (TAMBLO_TEST_OUTPUT_DIR/kit_medium.png) is for a person to judge.

#include "KitScene.h"

#include "engine/console/Console.h"
#include "game/defs/GameDefinitions.h"
#include "game/level/LevelReader.h"
#include "game/lua/ScriptBundle.h"
#include "platform/gpu/Image.h"
#include "platform/math/CameraLookingAt.h"
#include "resource/CollisionMeshBundle.h"
#include "tests/support/HeadlessGlDevice.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

const std::string kData = std::string(TAMBLO_SOURCE_DIR) + "/data/";
constexpr int kWidth = 1024;
constexpr int kHeight = 640;
const gpu::D3DCOLOR kGround = gpu::D3DCOLOR_XRGB(92, 122, 70);

struct Placed {
    std::string clazz;
    math::Matrix world;
    bool flipCull = false;
    bool isStatic = true;
};

// The statics and things of a level file with their stored world matrices.
std::vector<Placed> placedIn(const trelis::LevelRecords& level) {
    std::vector<Placed> placed;
    for (const trelis::StaticRecord& s : level.statics)
        placed.push_back({s.clazz, trelis::matrixOf(s.matrix), s.flipCull, true});
    for (const trelis::ThingRecord& t : level.things)
        placed.push_back({t.clazz, trelis::matrixOf(t.matrix), false, false});
    return placed;
}

TEST(KitRender, MediumExampleLooksLikeATrack) {
    testsupport::HeadlessGlDevice gl;
    ASSERT_TRUE(gl.make(kWidth, kHeight, true));
    gpu::Device* const device = gl.device.get();

    trelis::ScriptBundle scripts(kData + "script/");
    trelis::CollisionMeshBundle collisionMeshes(kData + "mesh/");
    trelis::GameDefinitions definitions(scripts, collisionMeshes);
    const std::vector<Placed> placed =
        placedIn(trelis::readLevel(std::string(TAMBLO_SOURCE_DIR) + "/examples/medium.lua"));
    ASSERT_FALSE(placed.empty());

    const math::Matrix camera = math::cameraLookingAt({100, 80, -56}, {14, 0, 22});
    const math::Matrix projection =
        math::matrixPerspectiveFovLH(45.0f * std::numbers::pi_v<float> / 180.0f,
                                     static_cast<float>(kWidth) / kHeight, 1.0f, 1000.0f);
    // The colour the editor gives a static or thing nobody hovers.
    const math::Vector4 idle{112 / 255.0f, 112 / 255.0f, 112 / 255.0f, 64 / 255.0f};

    kittest::KitScene scene(*device, kData);
    ASSERT_EQ(
        device->Clear(0, nullptr, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, kGround, 1.0f, 0),
        gpu::D3D_OK);
    ASSERT_EQ(device->BeginScene(), gpu::D3D_OK);
    scene.begin(camera, projection);
    for (const Placed& p : placed) {
        const trelis::MeshClass* c =
            p.isStatic ? static_cast<const trelis::MeshClass*>(definitions.findStaticClass(p.clazz))
                       : definitions.findThingClass(p.clazz);
        ASSERT_NE(c, nullptr) << p.clazz;
        std::vector<kittest::KitScene::Part> parts;
        for (const trelis::MeshPart& part : c->parts()) {
            parts.push_back({part.texture, part.fx});
        }
        scene.draw(p.clazz, parts, p.world, idle, p.flipCull ? 2 : 3);
    }
    scene.end();
    ASSERT_EQ(device->EndScene(), gpu::D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), gpu::D3D_OK);
    EXPECT_EQ(scene.failures(), "");

    const gpu::Image image = gl.window->readPixels();
    EXPECT_TRUE(image.savePng(std::string(TAMBLO_TEST_OUTPUT_DIR) + "/kit_medium.png"));

    // Every static's origin lies on its deck or foot, so where it is in view the picture shows
    // the piece there rather than the ground; pieces drawn inside out (wrong cull mode) or in the
    // wrong place would leave the ground showing.
    const math::Matrix viewProjection = *math::matrixInverse(camera) * projection;
    int checked = 0;
    for (const Placed& p : placed) {
        if (!p.isStatic) {
            continue;
        }
        const math::Vector3 onScreen =
            math::vec3TransformCoord(p.world.row3(3) + math::Vector3{0, 0.05f, 0}, viewProjection);
        const int x = static_cast<int>((onScreen.x * 0.5f + 0.5f) * kWidth);
        const int y = static_cast<int>((0.5f - onScreen.y * 0.5f) * kHeight);
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
            continue;
        }
        ++checked;
        EXPECT_NE(image.pixel(x, y) & 0xFFFFFFu, kGround & 0xFFFFFFu)
            << p.clazz << " at " << x << ", " << y;
    }
    EXPECT_GT(checked, 40);
}

} // namespace
