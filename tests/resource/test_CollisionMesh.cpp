#include "resource/CollisionMesh.h"

#include "resource/OdeRuntime.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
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

// Where a ray straight down from (x, 10, z) meets the geom, if it does.
std::optional<std::array<double, 3>> hitFromAbove(dGeomID geom, double x, double z) {
    dGeomID ray = dCreateRay(nullptr, 20.0);
    dGeomRaySet(ray, x, 10.0, z, 0.0, -1.0, 0.0);
    dGeomRaySetClosestHit(ray, 1);
    dContactGeom contact{};
    const int count = dCollide(ray, geom, 1, &contact, sizeof(contact));
    dGeomDestroy(ray);
    if (count == 0) {
        return std::nullopt;
    }
    return std::array<double, 3>{contact.pos[0], contact.pos[1], contact.pos[2]};
}

TEST(CollisionMesh, StartsEmpty) {
    const CollisionMesh mesh;
    EXPECT_EQ(mesh.vertices(), nullptr);
    EXPECT_EQ(mesh.indices(), nullptr);
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.indexCount(), 0);
    EXPECT_EQ(mesh.triListData(), nullptr);
    EXPECT_THROW(mesh.createGeom(nullptr), std::logic_error);
}

TEST(CollisionMesh, RaysHitWhereTheTrianglesAre) {
    CollisionMesh mesh;
    mesh.assign(square(0.5f));
    EXPECT_EQ(mesh.vertexCount(), 4);
    EXPECT_EQ(mesh.indexCount(), 6);
    EXPECT_EQ(mesh.vertices(), mesh.contents()->vertices().data())
        << "record exposes its own arrays";

    const trelis::TriListGeom geom = mesh.createGeom(nullptr);
    const auto hit = hitFromAbove(geom.id(), 0.25, -0.75);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR((*hit)[0], 0.25, 1e-6);
    EXPECT_NEAR((*hit)[1], 0.5, 1e-6);
    EXPECT_NEAR((*hit)[2], -0.75, 1e-6);
    EXPECT_FALSE(hitFromAbove(geom.id(), 1.5, 0.0).has_value());
}

TEST(CollisionMesh, GeomKeepsItsContentsThroughAReload) {
    CollisionMesh mesh;
    mesh.assign(square(0.0f));
    const trelis::TriListGeom before = mesh.createGeom(nullptr);
    const std::weak_ptr<const CollisionMeshData> oldContents = mesh.contents();

    mesh.assign(square(2.0f));
    ASSERT_FALSE(oldContents.expired()) << "the geom still holds the old contents";
    const auto oldHit = hitFromAbove(before.id(), 0.0, 0.0);
    ASSERT_TRUE(oldHit.has_value());
    EXPECT_NEAR((*oldHit)[1], 0.0, 1e-6);

    const trelis::TriListGeom after = mesh.createGeom(nullptr);
    const auto newHit = hitFromAbove(after.id(), 0.0, 0.0);
    ASSERT_TRUE(newHit.has_value());
    EXPECT_NEAR((*newHit)[1], 2.0, 1e-6);
}

TEST(CollisionMesh, OldContentsGoWithTheLastGeom) {
    CollisionMesh mesh;
    mesh.assign(square(0.0f));
    std::optional<trelis::TriListGeom> geom(mesh.createGeom(nullptr));
    trelis::TriListGeom moved(std::move(*geom));
    EXPECT_EQ(geom->id(), nullptr);
    const std::weak_ptr<const CollisionMeshData> oldContents = mesh.contents();
    mesh.assign(nullptr);
    geom.reset();
    EXPECT_FALSE(oldContents.expired()) << "the moved-to geom holds them";
    moved = trelis::TriListGeom();
    EXPECT_TRUE(oldContents.expired());
}

TEST(CollisionMeshData, RefusesArraysThatDoNotFormTriangles) {
    struct Case {
        const char* what;
        std::vector<float> vertices;
        std::vector<std::int32_t> indices;
    };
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
