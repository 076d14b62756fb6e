/*
 * Loads the same kinds of resource on a real OpenGL device without a visible window, and looks at
 * the loaded contents: pixel bytes, vertex layout, effect techniques and collision geometry. SetUp
 * makes the device current before anything is requested; TearDown has the bundles release their
 * objects before the device goes, and checks that no reference is left.
 */
#include "resource/CollisionMeshBundle.h"
#include "resource/EffectBundle.h"
#include "resource/MeshBundle.h"
#include "resource/TextureBundle.h"

#include "engine/records/CurrentDevice.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/HeadlessGlDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using ::testing::ElementsAre;

// The bundles on an OpenGL device of a headless window, reading the fixture
// data directory laid out as tex/, mesh/, fx/.
class BundlesOnGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops the setup if no device could be made. TearDown still runs after such a failure,
        // which is why it tests the device before releasing it.
        ASSERT_TRUE(gl.make(64, 64, false));
        trelis::setCurrentDevice(gl.device.get());
        effects.onDeviceCreated();
    }

    void TearDown() override {
        // Has to happen here rather than in the bundles' destructors: gl is declared last and so
        // destroyed first, before any of the bundles.
        for (trelis::DeviceResource* bundle :
             std::initializer_list<trelis::DeviceResource*>{&textures, &meshes, &effects}) {
            bundle->onDeviceInvalidated();
            bundle->onDeviceDeleted();
        }
        trelis::setCurrentDevice(nullptr);
        if (gl.device) {
            EXPECT_EQ(gl.device.reset(), 0u) << "a bundle still holds an object of the device";
        }
    }

    const std::string dataDirectory = std::string(TAMBLO_FIXTURES_DIR) + "/ResourceData/";
    testsupport::ConsoleCapture console{"resource", "error"};
    trelis::TextureBundle textures{dataDirectory + "tex/"};
    trelis::MeshBundle meshes{dataDirectory + "mesh/"};
    trelis::EffectBundle effects{dataDirectory + "fx/"};
    trelis::CollisionMeshBundle collisionMeshes{dataDirectory + "mesh/"};
    testsupport::HeadlessGlDevice gl;
};

TEST_F(BundlesOnGlTest, TextureMeshAndEffectLoadFromTheDataDirectory) {
    gpu::Texture* texture = textures.getResource("rgb.png")->object;
    asset::Mesh* mesh = meshes.getResource("ground.x")->object;
    fx::Effect* effect = effects.getResource("textured.fx")->object;
    ASSERT_TRUE(texture && mesh && effect);
    EXPECT_THAT(console.lines(), ElementsAre("resource> texture loaded 'rgb.png'",
                                             "resource> mesh loaded 'ground.x'",
                                             "resource> fx loaded 'textured.fx'"));

    // The full chain of a 4 by 4 image: 4, 2 and 1.
    EXPECT_EQ(texture->GetLevelCount(), 3u);
    gpu::D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, gpu::D3DLOCK_READONLY), gpu::D3D_OK);
    // Eleven bytes are compared: two whole pixels of four bytes, and the three colour bytes of the
    // third.
    const auto* row = static_cast<const std::uint8_t*>(locked.pBits);
    // B, G, R, X per pixel: red, green, blue along the top row.
    EXPECT_THAT(std::vector<std::uint8_t>(row, row + 11),
                ElementsAre(0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0));
    texture->UnlockRect(0);

    EXPECT_EQ(mesh->GetNumFaces(), 3u);
    // Three floats, three floats and two floats: 12 + 12 + 8 = 32 bytes.
    EXPECT_EQ(mesh->GetNumBytesPerVertex(), 32u) << "position, normal, texture coordinates";

    fx::D3DXHANDLE technique = nullptr;
    // Passing null starts the search at the first technique, and validating it requires the device
    // to accept its programs.
    EXPECT_EQ(effect->FindNextValidTechnique(nullptr, &technique), gpu::D3D_OK)
        << "the effect's programs compile and link on OpenGL";
    EXPECT_NE(technique, nullptr);
}

TEST_F(BundlesOnGlTest, OneFileIsADrawableMeshAndACollisionMesh) {
    asset::Mesh* drawable = meshes.getResource("ground.x")->object;
    const trelis::CollisionMesh* collision = collisionMeshes.getResource("ground.x");
    ASSERT_NE(drawable, nullptr);
    EXPECT_THAT(console.lines(), ElementsAre("resource> mesh loaded 'ground.x'",
                                             "resource> collision mesh loaded 'ground.x'"));

    // Three indices per face, so the 3 faces of this mesh give 9.
    EXPECT_EQ(collision->indexCount(), 3 * static_cast<std::int32_t>(drawable->GetNumFaces()));
    // Fatal on a mismatch, because the loop below uses one vertex number to index both meshes.
    ASSERT_EQ(collision->vertexCount(), static_cast<std::int32_t>(drawable->GetNumVertices()));
    void* vertices = nullptr;
    ASSERT_EQ(drawable->LockVertexBuffer(gpu::D3DLOCK_READONLY, &vertices), gpu::D3D_OK);
    const auto* bytes = static_cast<const std::uint8_t*>(vertices);
    for (std::int32_t v = 0; v < collision->vertexCount(); ++v) {
        float position[3];
        // The position is at the start of each drawable vertex, while the collision mesh packs
        // positions alone. With 32-byte vertices, vertex 2 is at byte 64 here and at float 6
        // there. The comparison also requires both loaders to keep the vertices in the same order.
        std::memcpy(position, bytes + v * drawable->GetNumBytesPerVertex(), sizeof(position));
        EXPECT_THAT(position, ::testing::ElementsAreArray(collision->vertices() + 3 * v, 3))
            << "vertex " << v;
    }
    drawable->UnlockVertexBuffer();
}

} // namespace
