/*
 * Checks how an entity gets its collision geoms and the ODE space that holds them. With an empty
 * collider list the class name picks a mesh file; with colliders in the list no mesh is loaded.
 * The geoms become components of the entity, while the test holds the returned space, which sits
 * in the collision context that each test registers first.
 */
#include "CollisionTestSupport.h"

#include "engine/entity/Entity.h"
#include "game/collision/CreateCollision.h"
#include "game/collision/EntitySpace.h"
#include "game/collision/SphereColliderDef.h"
#include "game/collision/SphereGeomComponent.h"
#include "game/collision/TriListGeomComponent.h"

#include <gtest/gtest.h>

TEST(CreateCollision, AClassWithoutCollidersCollidesAsItsNamedCollisionMesh) {
    RegisteredCollisionContext registered;
    MemoryCollisionMeshes meshes;
    trelis::Entity rock;
    // The arguments 1, 0 and true come back below as category bits, collide bits and flip.
    auto space = trelis::createCollision(rock, {}, "rock", 1, 0, true, meshes);

    EXPECT_EQ(meshes.loaded, std::vector<std::string>{"rock.x"});
    ASSERT_EQ(rock.components().size(), 1u);
    auto* geom = dynamic_cast<trelis::TriListGeomComponent*>(rock.components()[0].get());
    ASSERT_NE(geom, nullptr);
    EXPECT_EQ(geom->local(), math::matrixIdentity());
    EXPECT_TRUE(geom->flip());
    EXPECT_EQ(geom->spaceOwner(), space.get());
    EXPECT_EQ(geom->handle().owner(), &rock);
    EXPECT_EQ(geom->handle().categoryBits(), 1u);
    EXPECT_EQ(geom->handle().collideBits(), 0u);
    // The space carries the same bits as its geom, as ODE filters on a space's own bits before it
    // looks at the geoms inside.
    EXPECT_EQ(dGeomGetCategoryBits(space->geom()), 1u);
    EXPECT_EQ(dGeomGetCollideBits(space->geom()), 0u);
    // The space joins the context at once and stays while the entity is inactive.
    EXPECT_TRUE(dSpaceQuery(registered.context.space(), space->geom()));
    EXPECT_EQ(dSpaceGetNumGeoms(space->space()), 0);
    // Only activation puts the geom into the space: the count goes from 0 to 1.
    rock.activate();
    EXPECT_EQ(dSpaceGetNumGeoms(space->space()), 1);
}

TEST(CreateCollision, AClassWithCollidersHasOnlyThoseAndTheirBits) {
    RegisteredCollisionContext registered;
    MemoryCollisionMeshes meshes;
    trelis::ColliderList colliders;
    colliders.push_back(std::make_unique<trelis::SphereColliderDef>(1.5f, math::Vector3{0, 1, 0}));
    trelis::Entity ball;
    auto space = trelis::createCollision(ball, colliders, "ball", 2, 0, false, meshes);

    EXPECT_TRUE(meshes.loaded.empty());
    ASSERT_EQ(ball.components().size(), 1u);
    auto* geom = dynamic_cast<trelis::SphereGeomComponent*>(ball.components()[0].get());
    ASSERT_NE(geom, nullptr);
    EXPECT_EQ(dGeomSphereGetRadius(geom->handle().geom()), 1.5);
    // Every entity of the class follows the one frame its collider holds.
    EXPECT_EQ(&geom->local(), &colliders[0]->frame());
    EXPECT_EQ(geom->local(), math::matrixTranslation(0, 1, 0));
    EXPECT_EQ(geom->handle().owner(), &ball);
    EXPECT_EQ(geom->handle().categoryBits(), 2u);
    EXPECT_EQ(dGeomGetCategoryBits(space->geom()), 2u);
}

TEST(CreateCollision, AMissingCollisionMeshRaisesAndLeavesNoSpaceBehind) {
    RegisteredCollisionContext registered;
    MemoryCollisionMeshes meshes;
    trelis::Entity entity;
    EXPECT_THROW(trelis::createCollision(entity, {}, "missing", 1, 0, false, meshes),
                 trelis::EDXError);
    // No space may stay in the context after the throw, and the entity gains no component.
    EXPECT_EQ(dSpaceGetNumGeoms(registered.context.space()), 0);
    EXPECT_TRUE(entity.components().empty());
}
