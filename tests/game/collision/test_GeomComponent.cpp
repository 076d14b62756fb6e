/*
 * Checks that a geom component keeps its ODE geom at the local frame times the parent matrix, and
 * that triangle meshes collide with the right facing and contents. Frames are set first, and the
 * geom is read back after an update has passed them on. The mesh tests need no entity: they stand
 * on an identity matrix with no space and are probed with a ray.
 */
#include "CollisionTestSupport.h"

#include "engine/entity/Entity.h"
#include "game/collision/BoxGeomComponent.h"
#include "game/collision/EntitySpace.h"
#include "game/collision/TriListGeomComponent.h"

#include <gtest/gtest.h>

namespace {

// A box geom on an entity of its own space.
struct GeomComponentTest : ::testing::Test {
    // The order of these members matters: box is made from space and entity, so both are declared
    // before it. On the way out the entity goes before the space that its geom was made for.
    trelis::EntitySpace space;
    trelis::Entity entity;
    trelis::BoxGeomComponent* box =
        entity.addComponent(std::make_unique<trelis::BoxGeomComponent>(entity.world(), &space));
};

} // namespace

TEST_F(GeomComponentTest, FollowsLocalTimesTheParentMatrixOnUpdate) {
    box->setLocal(math::matrixTranslation(1, 0, 0));
    // Vectors are rows here, so the left factor acts first: the entity turns in place and is then
    // moved, not swung around the origin.
    entity.setLocal(
        math::matrixMultiply(math::matrixRotationY(1.5707964f), math::matrixTranslation(0, 0, 5)));
    entity.activate();
    entity.update();

    const math::Matrix expected = math::matrixMultiply(box->local(), entity.world());
    EXPECT_EQ(box->world(), expected);
    const math::Vector3 p = box->handle().getPosition();
    EXPECT_NEAR(p.x, expected(3, 0), 1e-6);
    EXPECT_NEAR(p.y, expected(3, 1), 1e-6);
    EXPECT_NEAR(p.z, expected(3, 2), 1e-6);
    // Local x turned a quarter about y: it points to -z, so the box lies at (0, 0, 4).
    EXPECT_NEAR(p.z, 4, 1e-5);
    const math::Matrix r = box->handle().getRotation();
    // Only the 3 by 3 part is compared, since the rotation read back holds no translation.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            EXPECT_NEAR(r(row, col), expected(row, col), 1e-6);
        }
    }
}

// Each later update passes on any change of the frame, a turn alone or a shift alone, and a
// frame that stays leaves the geom where it is.
TEST_F(GeomComponentTest, FollowsEveryLaterChangeOfTheFrame) {
    box->setLocal(math::matrixTranslation(0, 2, 0));
    entity.activate();
    // The second frame repeats the first, the third only turns, the fourth only shifts z by -1 and
    // the fifth only turns again. As the box sits 2 up the turning axis, a turn leaves its
    // position as it was, so it is isAt that shows whether the turn reached the geom.
    const math::Matrix frames[] = {
        math::matrixTranslation(3, 0, 0),
        math::matrixTranslation(3, 0, 0),
        math::matrixMultiply(math::matrixRotationY(0.5f), math::matrixTranslation(3, 0, 0)),
        math::matrixMultiply(math::matrixRotationY(0.5f), math::matrixTranslation(3, 0, -1)),
        math::matrixMultiply(math::matrixRotationY(-1.0f), math::matrixTranslation(3, 0, -1)),
    };
    for (const math::Matrix& frame : frames) {
        entity.setLocal(frame);
        entity.update();
        const math::Matrix expected = math::matrixMultiply(box->local(), frame);
        const math::Vector3 p = box->handle().getPosition();
        EXPECT_EQ(p.x, expected(3, 0));
        EXPECT_EQ(p.y, expected(3, 1));
        EXPECT_EQ(p.z, expected(3, 2));
        EXPECT_TRUE(box->handle().isAt(expected));
        EXPECT_EQ(box->world(), expected);
    }
}

// A shared frame is followed as it is, with no copy; setting one after keeps a copy and leaves
// the shared one alone.
TEST_F(GeomComponentTest, FollowsASharedFrameUntilOneIsSet) {
    math::Matrix shared = math::matrixTranslation(0, 1, 0);
    box->shareLocal(shared);
    EXPECT_EQ(&box->local(), &shared);
    entity.activate();
    entity.update();
    EXPECT_EQ(box->handle().getPosition().y, 1.0f);

    box->setLocal(math::matrixTranslation(0, 3, 0));
    EXPECT_NE(&box->local(), &shared);
    EXPECT_EQ(shared, math::matrixTranslation(0, 1, 0));
    entity.update();
    EXPECT_EQ(box->handle().getPosition().y, 3.0f);

    box->shareLocal(shared);
    entity.update();
    EXPECT_EQ(box->handle().getPosition().y, 1.0f);
}

TEST(TriListGeomComponent, FlipReversesTheContactNormal) {
    trelis::CollisionMesh mesh;
    mesh.assign(triangleFacingX());
    const math::Matrix identity;
    trelis::TriListGeomComponent plain(identity, nullptr, mesh, false);
    trelis::TriListGeomComponent flipped(identity, nullptr, mesh, true);
    plain.update();
    flipped.update();

    trelis::GeomHandle ray(dCreateRay(nullptr, 100));
    // The ray starts at x = -5 and runs along +x into the triangle at x = 0. For a ray ODE gives
    // the distance from its start as the depth, hence 5.
    dGeomRaySet(ray.geom(), -5, 0.2, 0.3, 1, 0, 0);
    dContactGeom a, b;
    ASSERT_EQ(dCollide(ray.geom(), plain.handle().geom(), 1, &a, sizeof(a)), 1);
    ASSERT_EQ(dCollide(ray.geom(), flipped.handle().geom(), 1, &b, sizeof(b)), 1);
    EXPECT_NEAR(a.depth, 5, 1e-6);
    EXPECT_NEAR(b.depth, 5, 1e-6);
    // Either sign is accepted for the plain mesh; what counts is that the flipped one gives the
    // opposite.
    EXPECT_NEAR(std::abs(a.normal[0]), 1, 1e-6);
    EXPECT_NEAR(b.normal[0], -a.normal[0], 1e-6);
    EXPECT_TRUE(flipped.flip());
    EXPECT_EQ(plain.contents(), mesh.contents());
}

TEST(TriListGeomComponent, KeepsTheContentsItWasMadeFromWhenTheMeshIsReloaded) {
    trelis::CollisionMesh mesh;
    mesh.assign(triangleFacingX());
    const math::Matrix identity;
    trelis::TriListGeomComponent geom(identity, nullptr, mesh, false);
    geom.update();
    const auto madeFrom = geom.contents();

    // A reload gives the record new contents: a triangle ten units further along x.
    mesh.assign(triangleFacingX(10));
    EXPECT_EQ(geom.contents(), madeFrom);

    trelis::GeomHandle ray(dCreateRay(nullptr, 100));
    dGeomRaySet(ray.geom(), -5, 0, 0, 1, 0, 0);
    dContactGeom contact;
    // Against the reloaded triangle at x = 10 the depth would be 15; 5 shows that the geom still
    // collides with the old one.
    ASSERT_EQ(dCollide(ray.geom(), geom.handle().geom(), 1, &contact, sizeof(contact)), 1);
    EXPECT_NEAR(contact.depth, 5, 1e-6);
}

TEST(TriListGeomComponent, AnEmptyMeshIsRefused) {
    trelis::CollisionMesh empty;
    const math::Matrix identity;
    EXPECT_THROW(trelis::TriListGeomComponent(identity, nullptr, empty, false),
                 std::invalid_argument);
}
