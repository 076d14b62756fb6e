/*
 * Checks collider definitions in two ways: the bounds of the geoms they create, and the mass they
 * add to an ODE mass record. A box shows why both are needed, since its geom stands on its
 * position while its mass is centred there. The last test sums a whole collider list.
 */
#include "CollisionTestSupport.h"

#include "game/collision/BoxColliderDef.h"
#include "game/collision/EntitySpace.h"
#include "game/collision/GeomComponent.h"
#include "game/collision/MeshColliderDef.h"
#include "game/collision/RecomputeMass.h"
#include "game/collision/SphereColliderDef.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// Volume of a sphere of radius 1, about 4.18879, which is also its mass at density one.
constexpr double sphereVolume = 4.0 / 3.0 * std::numbers::pi;

struct Bounds {
    double minX, maxX, minY, maxY, minZ, maxZ;
};

// The geom takes its place only in update(), so the bounds are read after it. Locals are destroyed
// in reverse order, so the geom goes before the space it was created for.
Bounds boundsOf(const trelis::ColliderDef& collider) {
    trelis::EntitySpace space;
    const math::Matrix parent;
    auto geom = collider.createGeom(parent, &space, false);
    geom->update();
    dReal aabb[6];
    dGeomGetAABB(geom->handle().geom(), aabb);
    // ODE fills the array as min and max for x, then y, then z, the same order as the fields of
    // Bounds.
    return {aabb[0], aabb[1], aabb[2], aabb[3], aabb[4], aabb[5]};
}

} // namespace

// A box of height 4 at the origin spans y from 0 to 4, because its centre is lifted by half its
// height along its own up axis. On its side the lift follows the turned axis, so x runs from -4 to
// 0.
TEST(BoxColliderDef, StandsOnPosAlongItsOwnUpAxis) {
    struct Case {
        const char* what;
        math::Quaternion rot;
        Bounds expected;
    };
    // Sine and cosine of 45 degrees, the half angle a quaternion needs for a quarter turn.
    const float s = std::numbers::sqrt2_v<float> / 2;
    const Case cases[] = {
        {"upright", {0, 0, 0, 1}, {-1, 1, 0, 4, -1, 1}},
        // A quarter turn about z: the box's up axis points to -x.
        {"on its side", {0, 0, s, s}, {-4, 0, -1, 1, -1, 1}},
    };
    for (const Case& c : cases) {
        const Bounds b = boundsOf(trelis::BoxColliderDef({2, 4, 2}, {0, 0, 0}, c.rot));
        EXPECT_NEAR(b.minX, c.expected.minX, 1e-5) << c.what;
        EXPECT_NEAR(b.maxX, c.expected.maxX, 1e-5) << c.what;
        EXPECT_NEAR(b.minY, c.expected.minY, 1e-5) << c.what;
        EXPECT_NEAR(b.maxY, c.expected.maxY, 1e-5) << c.what;
        EXPECT_NEAR(b.minZ, c.expected.minZ, 1e-5) << c.what;
        EXPECT_NEAR(b.maxZ, c.expected.maxZ, 1e-5) << c.what;
    }
}

TEST(SphereColliderDef, IsCentredOnPos) {
    const Bounds b = boundsOf(trelis::SphereColliderDef(2, {1, 2, 3}));
    EXPECT_NEAR(b.minX, -1, 1e-6);
    EXPECT_NEAR(b.maxY, 4, 1e-6);
    EXPECT_NEAR(b.minZ, 1, 1e-6);
}

// The box weighs 2 * 4 * 2 = 16. The mesh counts as a sphere of radius 1 at its position, whatever
// its triangles are.
TEST(ColliderDef, MassesAtDensityOne) {
    trelis::CollisionMesh mesh;
    mesh.assign(triangleFacingX());
    struct Case {
        const char* what;
        std::shared_ptr<trelis::ColliderDef> collider;
        double mass;
        double centre[3];
    };
    const Case cases[] = {
        {"box centred on pos, not lifted",
         std::make_shared<trelis::BoxColliderDef>(math::Vector3{2, 4, 2}, math::Vector3{},
                                                  math::Quaternion{}),
         16,
         {0, 0, 0}},
        {"sphere",
         std::make_shared<trelis::SphereColliderDef>(1.0f, math::Vector3{0, 0, 5}),
         sphereVolume,
         {0, 0, 5}},
        {"mesh as a unit sphere",
         std::make_shared<trelis::MeshColliderDef>(mesh, math::Vector3{1, 0, 0},
                                                   math::Quaternion{}),
         sphereVolume,
         {1, 0, 0}},
    };
    for (const Case& c : cases) {
        dMass total;
        // addMass adds to what the record already holds, so the record must be zeroed first.
        dMassSetZero(&total);
        c.collider->addMass(total, 1.0);
        EXPECT_NEAR(total.mass, c.mass, 1e-9) << c.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(total.c[i], c.centre[i], 1e-9) << c.what << " " << i;
        }
    }
}

TEST(ColliderDef, BoxMassTurnsWithItsRotation) {
    const float s = std::numbers::sqrt2_v<float> / 2;
    dMass upright, turned;
    dMassSetZero(&upright);
    dMassSetZero(&turned);
    trelis::BoxColliderDef({2, 4, 2}, {}, {}).addMass(upright, 1.0);
    trelis::BoxColliderDef({2, 4, 2}, {}, {0, 0, s, s}).addMass(turned, 1.0);
    // Inertia about x and y swap when the long axis turns from y to x.
    EXPECT_NEAR(turned.I[0], upright.I[5], 1e-4);
    // I[0] and I[5] are the x and y entries of the diagonal, as ODE stores rows of four. Upright
    // they are 16 / 12 * (16 + 4) = 26.67 and 16 / 12 * (4 + 4) = 10.67.
    EXPECT_NEAR(turned.I[5], upright.I[0], 1e-4);
    EXPECT_GT(upright.I[0], upright.I[5]);
}

TEST(RecomputeMass, SumsTheCollidersFromZero) {
    trelis::ColliderList colliders;
    colliders.push_back(std::make_unique<trelis::SphereColliderDef>(1.0f, math::Vector3{0, 4, 0}));
    colliders.push_back(std::make_unique<trelis::BoxColliderDef>(
        math::Vector3{1, 2, 3}, math::Vector3{}, math::Quaternion{}));
    dMass mass;
    // The record starts with an unrelated mass, which must not show up in the sum.
    dMassSetSphere(&mass, 5, 5);
    trelis::recomputeMass(colliders, mass);
    EXPECT_NEAR(mass.mass, sphereVolume + 6, 1e-9);
    // Only the sphere lies off the origin, so the centre is 4 * 4.18879 / 10.18879, about 1.64.
    EXPECT_NEAR(mass.c[1], 4 * sphereVolume / (sphereVolume + 6), 1e-9);

    trelis::recomputeMass({}, mass);
    EXPECT_EQ(mass.mass, 0);
}
