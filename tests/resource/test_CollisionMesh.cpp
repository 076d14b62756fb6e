/*
 * Checks that a collision mesh hands out the triangle data assigned to it and that height queries
 * agree with that data. A flat square goes into the mesh, a TriListGeom is built from the mesh's
 * contents, and heightBelow is asked about points inside and outside it. The contents are shared,
 * so a geom can keep an older set while the mesh moves on to a new one.
 */
#include "resource/CollisionMesh.h"

#include "TriListGeom.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using trelis::CollisionMesh;
using trelis::CollisionMeshData;

// A square of two triangles in the plane y = height spanning x, z in [-1, 1].
std::shared_ptr<const CollisionMeshData> square(float height) {
    return std::make_shared<const CollisionMeshData>(
        std::vector<float>{-1, height, -1, 1, height, -1, 1, height, 1, -1, height, 1},
        std::vector<std::int32_t>{0, 2, 1, 0, 3, 2});
}

TEST(CollisionMesh, StartsEmpty) {
    const CollisionMesh mesh;
    EXPECT_EQ(mesh.contents(), nullptr);
    EXPECT_EQ(mesh.vertices(), nullptr);
    EXPECT_EQ(mesh.indices(), nullptr);
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.indexCount(), 0);
    EXPECT_EQ(mesh.triListData(), nullptr);
}

TEST(CollisionMesh, RaysHitWhereTheTrianglesAre) {
    CollisionMesh mesh;
    mesh.assign(square(0.5f));
    EXPECT_EQ(mesh.vertexCount(), 4);
    EXPECT_EQ(mesh.indexCount(), 6);
    EXPECT_EQ(mesh.vertices(), mesh.contents()->vertices().data())
        << "the data uses the record's arrays";

    const TriListGeom geom(mesh.contents());
    // The square's diagonal runs along x = z. The first point has x > z and lies in triangle 0, 2,
    // 1; the second has x < z and lies in triangle 0, 3, 2, so both are tried.
    EXPECT_EQ(geom.heightBelow(0.25, -0.75), 0.5);
    EXPECT_EQ(geom.heightBelow(-0.9, 0.9), 0.5);
    EXPECT_EQ(geom.heightBelow(1.5, 0.0), std::nullopt);
}

TEST(CollisionMesh, GeomKeepsItsContentsThroughAReload) {
    CollisionMesh mesh;
    mesh.assign(square(0.0f));
    const TriListGeom before(mesh.contents());

    mesh.assign(square(2.0f));
    EXPECT_EQ(before.heightBelow(0.0, 0.0), 0.0)
        << "the old data lives on for the geom made from it";
    const TriListGeom after(mesh.contents());
    EXPECT_EQ(after.heightBelow(0.0, 0.0), 2.0);
}

TEST(CollisionMeshData, RefusesArraysThatDoNotFormTriangles) {
    struct Case {
        const char* what;
        std::vector<float> vertices;
        std::vector<std::int32_t> indices;
    };
    // Three vertices allow indices 0 to 2. Eight floats are two positions and a remainder. The
    // last case has a whole position but an empty index list, which is refused as well.
    const Case cases[] = {
        {"index past the last vertex", {0, 0, 0, 1, 0, 0, 0, 0, 1}, {0, 1, 3}},
        {"negative index", {0, 0, 0, 1, 0, 0, 0, 0, 1}, {0, -1, 2}},
        {"partial triangle", {0, 0, 0, 1, 0, 0, 0, 0, 1}, {0, 1}},
        {"partial position", {0, 0, 0, 1, 0, 0, 0, 0}, {0, 1, 2}},
        {"no triangles", {0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(CollisionMeshData(c.vertices, c.indices), std::invalid_argument) << c.what;
    }
}

} // namespace
