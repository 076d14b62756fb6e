/*
 * Loads collision meshes by file name from a temporary data directory and compares them with the
 * same file read as drawable geometry. Height queries then confirm that the triangles ended up in
 * the right place. The later tests change files on disk between calls, to show that a failed load
 * can be repeated and that a reload refills the mesh object callers already hold. Captured console
 * lines serve as the record of what was loaded and what failed.
 */
#include "resource/CollisionMeshBundle.h"

#include "DataDirectory.h"
#include "TriListGeom.h"
#include "engine/console/EDXError.h"
#include "platform/asset/MeshGeometry.h"
#include "tests/support/ConsoleCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

using ::testing::ElementsAre;

std::optional<double> heightBelow(const trelis::CollisionMesh& mesh, double x, double z) {
    return TriListGeom(mesh.contents()).heightBelow(x, z);
}

class CollisionMeshBundleTest : public ::testing::Test {
protected:
    DataDirectory data;
    testsupport::ConsoleCapture log{"resource", "error"};
    // Must stay below data: members are initialised in declaration order, and the bundle's
    // directory comes from it.
    trelis::CollisionMeshBundle bundle{data.sub("mesh")};
};

TEST_F(CollisionMeshBundleTest, KeepsOnlyThePositionsOfTheFilesTriangles) {
    const trelis::CollisionMesh* mesh = bundle.getResource("ground.x");
    // A second request gives the same pointer, and the single log line below shows that the file
    // was loaded once.
    EXPECT_EQ(bundle.getResource("ground.x"), mesh);
    EXPECT_THAT(log.lines(), ElementsAre("resource> collision mesh loaded 'ground.x'"));

    asset::MeshGeometry drawable;
    ASSERT_EQ(asset::MeshGeometry::readXFile(data.sub("mesh") + "ground.x", drawable), gpu::D3D_OK);
    ASSERT_TRUE(drawable.hasNormals && drawable.hasTexCoords)
        << "the fixture has more than positions";
    EXPECT_EQ(mesh->indexCount(), 3 * static_cast<std::int32_t>(drawable.faceCount()));
    ASSERT_EQ(mesh->vertexCount(), static_cast<std::int32_t>(drawable.vertexCount()));
    for (std::int32_t v = 0; v < mesh->vertexCount(); ++v) {
        for (int axis = 0; axis < 3; ++axis) {
            // The collision mesh packs 3 floats per vertex, while the drawable one steps by its
            // full vertex size with the position first. For v = 2 and axis = 1 this compares float
            // 7 with float 2 * floatsPerVertex() + 1.
            EXPECT_EQ(mesh->vertices()[3 * v + axis],
                      drawable.vertices[v * drawable.floatsPerVertex() + axis]);
        }
    }
}

TEST_F(CollisionMeshBundleTest, RaysHitWhereTheFilesTrianglesAre) {
    const trelis::CollisionMesh& mesh = *bundle.getResource("ground.x");
    EXPECT_EQ(heightBelow(mesh, 0.5, -0.5), 0.0);
    EXPECT_EQ(heightBelow(mesh, 2.25, 0.25), 1.0);
    EXPECT_EQ(heightBelow(mesh, 2.75, 0.75), std::nullopt) << "outside the raised triangle";
    EXPECT_EQ(heightBelow(mesh, -1.5, 0.0), std::nullopt);
}

TEST_F(CollisionMeshBundleTest, MissingFileFailsUntilItExists) {
    try {
        bundle.getResource("later.x");
        FAIL() << "a missing file must raise";
    } catch (const trelis::EDXError& error) {
        EXPECT_STREQ(error.what(), "failed to load mesh 'later.x'");
        EXPECT_EQ(error.result(), gpu::D3DERR_NOTFOUND);
        EXPECT_THAT(error.file(), ::testing::EndsWith("CollisionMeshBundle.cpp"));
        EXPECT_GT(error.line(), 0);
    }
    EXPECT_THAT(log.lines(), ElementsAre("error> failed to load mesh 'later.x'"));

    // The failed request left no entry behind, so the same name is looked up on disk again. The 9
    // indices are the three triangles of ground.x.
    data.copy("mesh", "ground.x", "later.x");
    EXPECT_EQ(bundle.getResource("later.x")->indexCount(), 9);
}

TEST_F(CollisionMeshBundleTest, ReloadRefillsInPlaceAndAFailedOneKeepsThePrevious) {
    data.copy("mesh", "ground.x", "piece.x");
    trelis::CollisionMesh* mesh = bundle.getResource("piece.x");
    // Holding on to the old contents keeps their address in use, so the new ones cannot land there
    // and make the inequality below fail by chance.
    const auto firstContents = mesh->contents();
    bundle.reload();
    EXPECT_EQ(bundle.getResource("piece.x"), mesh);
    EXPECT_NE(mesh->contents(), firstContents);
    const auto reloadedContents = mesh->contents();

    data.copy("mesh", "broken.x", "piece.x");
    EXPECT_THROW(bundle.reload(), trelis::EDXError);
    EXPECT_EQ(mesh->contents(), reloadedContents);
    EXPECT_THAT(log.lines(), ElementsAre("resource> collision mesh loaded 'piece.x'",
                                         "resource> collision mesh loaded 'piece.x'",
                                         "error> failed to load mesh 'piece.x'"));
}

} // namespace
