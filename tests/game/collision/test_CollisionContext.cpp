/*
 * Runs whole collision passes of a registered context over placed entities and checks which
 * contacts reach the listeners. Most tests place entities with PlacedEntity, call collide() and
 * compare the recorded owners, distances or call order. Category and collide bits decide which
 * geoms may pair, and a pick ray serves as the probe. Other tests cover how geoms enter and leave
 * their spaces, including destroying the spaces before the geoms.
 */
#include "CollisionTestSupport.h"

#include "engine/console/EDXError.h"
#include "engine/entity/Entity.h"
#include "game/collision/BoxColliderDef.h"
#include "game/collision/CreateTagSphere.h"
#include "game/collision/EntitySpace.h"
#include "game/collision/GeomComponent.h"
#include "game/collision/MeshColliderDef.h"
#include "game/collision/SphereColliderDef.h"
#include "game/collision/SphereGeomComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// An entity whose collider geoms sit in its own space inside the context space, with the
// bits of every geom set as an entity's are.
struct PlacedEntity {
    PlacedEntity(trelis::CollisionContext& context, const trelis::ColliderDef& collider,
                 const math::Matrix& local, std::uint32_t category, std::uint32_t collide) {
        // In ODE a space is itself a geom with bits, and it is filtered by them before its
        // contents are looked at. Left at the defaults, it would pair with everything.
        space.setCategoryBits(category);
        space.setCollideBits(collide);
        dSpaceAdd(context.space(), space.geom());
        geom = entity.addComponent(collider.createGeom(entity.world(), &space, false));
        // The owner is what RayHitRecorder stores, so a hit can be matched to its entity by
        // address.
        geom->handle().setOwner(&entity);
        geom->handle().setCategoryBits(category);
        geom->handle().setCollideBits(collide);
        // The geom follows the entity only through update(), so a matrix set without it leaves the
        // geom where it was.
        entity.setLocal(local);
        entity.activate();
        entity.update();
    }

    // The space is declared before the entity so that it is destroyed after it, when the entity's
    // geom component is already gone.
    trelis::EntitySpace space;
    trelis::Entity entity;
    trelis::GeomComponent* geom = nullptr;
};

std::unique_ptr<trelis::GeomHandle> pickRay(trelis::CollisionContext& context,
                                            const math::Vector3& start, const math::Vector3& dir) {
    auto ray = std::make_unique<trelis::GeomHandle>(dCreateRay(nullptr, 1000.0));
    ray->setCategoryBits(128);
    // 67 is 64 + 2 + 1, so the ray meets categories 1, 2 and 64 but not 4. One side's consent is
    // enough for ODE, which is why targets with collide bits 0 are still found.
    ray->setCollideBits(67);
    dGeomRaySet(ray->geom(), start.x, start.y, start.z, dir.x, dir.y, dir.z);
    // A mesh can be crossed at several triangles; this asks ODE for the nearest crossing.
    dGeomRaySetClosestHit(ray->geom(), 1);
    dSpaceAdd(context.space(), ray->geom());
    return ray;
}

} // namespace

TEST(CollisionContext, PickRayFindsBoxSphereMeshAndTagSphereAtTheirDistances) {
    RegisteredCollisionContext registered;
    trelis::CollisionContext& context = registered.context;

    trelis::CollisionMesh mesh;
    mesh.assign(triangleFacingX());
    // The box stands on its position, so y = -1 with height 2 centres it on the ray along the x
    // axis.
    const trelis::BoxColliderDef box({2, 2, 2}, {0, -1, 0}, {});
    const trelis::SphereColliderDef sphere(1, {});
    const trelis::MeshColliderDef triangle(mesh, {}, {});

    PlacedEntity boxStatic(context, box, math::matrixTranslation(10, 0, 0), 1, 0);
    PlacedEntity sphereThing(context, sphere, math::matrixTranslation(20, 0, 0), 2, 0);
    PlacedEntity meshStatic(context, triangle, math::matrixTranslation(30, 0, 0), 1, 0);
    // A geom of a category the ray does not collide with, on the ray's path.
    PlacedEntity otherKind(context, sphere, math::matrixTranslation(5, 0, 0), 4, 0);

    // A tag sphere at a tag 4 units along the static's x axis: no entity space, it lives in
    // the context space itself.
    const math::Matrix tagMatrix = math::matrixTranslation(4, 0, 0);
    trelis::Entity tagged;
    tagged.setLocal(math::matrixTranslation(36, 0, 0));
    int slot = 0;
    // The address of slot becomes the owner of the tag sphere, and the hit list is checked against
    // it below.
    auto* tag = tagged.addComponent(trelis::createTagSphere(tagged.world(), tagMatrix, &slot));
    tagged.activate();
    tagged.update();
    EXPECT_EQ(dGeomGetSpace(tag->handle().geom()), context.space());
    EXPECT_EQ(tag->handle().categoryBits(), 64u);
    EXPECT_EQ(tag->handle().collideBits(), 128u);
    EXPECT_EQ(dGeomSphereGetRadius(tag->handle().geom()), 2.0);

    auto ray = pickRay(context, {0, 0, 0}, {1, 0, 0});
    RayHitRecorder recorder;
    ray->addListener(&recorder);
    context.collide();

    // The order in which a pass reports geoms is not fixed, so the hits are sorted by distance
    // before they are compared.
    std::sort(recorder.hits.begin(), recorder.hits.end(),
              [](const RayHit& a, const RayHit& b) { return a.depth < b.depth; });
    ASSERT_EQ(recorder.hits.size(), 4u);
    const void* owners[] = {&boxStatic.entity, &sphereThing.entity, &meshStatic.entity, &slot};
    // For a ray, ODE gives the distance from its start as the depth. The box gives 10 - 1, the
    // sphere 20 - 1, the mesh plane 30, and the tag sphere 36 + 4 - 2 = 38.
    const double depths[] = {9, 19, 30, 38};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(recorder.hits[i].owner, owners[i]) << i;
        EXPECT_NEAR(recorder.hits[i].depth, depths[i], 1e-4) << i;
    }
}

TEST(CollisionContext, TellsTheFirstHandlesListenersInOrderThenTheSecondOnes) {
    RegisteredCollisionContext registered;
    const trelis::SphereColliderDef sphere(1, {});
    PlacedEntity thing(registered.context, sphere, math::matrixTranslation(3, 0, 0), 2, 0);
    auto ray = pickRay(registered.context, {0, 0, 0}, {1, 0, 0});

    std::vector<ContactCall> calls;
    CallRecorder rayFirst(1, calls), raySecond(2, calls), thingListener(3, calls);
    ray->addListener(&rayFirst);
    ray->addListener(&raySecond);
    thing.geom->handle().addListener(&thingListener);
    registered.context.collide();

    ASSERT_EQ(calls.size(), 3u);
    trelis::GeomHandle* rayHandle = ray.get();
    trelis::GeomHandle* thingHandle = &thing.geom->handle();
    // ODE decides which of the pair comes first; each side's listeners run together, in order.
    if (calls[0].listener == 3) {
        // Calls in the order 3, 1, 2 become 1, 2, 3. An interleaved order such as 1, 3, 2 is left
        // alone and fails the checks below.
        std::rotate(calls.begin(), calls.begin() + 1, calls.end());
    }
    EXPECT_EQ(calls[0].listener, 1);
    EXPECT_EQ(calls[1].listener, 2);
    EXPECT_EQ(calls[2].listener, 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(calls[i].self, rayHandle);
        EXPECT_EQ(calls[i].other, thingHandle);
    }
    EXPECT_EQ(calls[2].self, thingHandle);
    EXPECT_EQ(calls[2].other, rayHandle);
}

// The boxes overlap by 3.5 units along x, but both have category 1 and collide bits 0, so neither
// side accepts the other.
TEST(CollisionContext, OverlappingStaticsNeverPair) {
    RegisteredCollisionContext registered;
    const trelis::BoxColliderDef box({4, 4, 4}, {}, {});
    PlacedEntity first(registered.context, box, math::matrixIdentity(), 1, 0);
    PlacedEntity second(registered.context, box, math::matrixTranslation(0.5f, 0, 0), 1, 0);
    std::vector<ContactCall> calls;
    CallRecorder a(1, calls), b(2, calls);
    first.geom->handle().addListener(&a);
    second.geom->handle().addListener(&b);

    registered.context.collide();
    EXPECT_TRUE(calls.empty());
}

// Deactivating takes the geom out of the entity's space without destroying it, and activating puts
// it back. The space itself stays in the context throughout, merely empty.
TEST(CollisionContext, DeactivatingAnEntityEmptiesItsSpaceWhichStaysInTheContext) {
    RegisteredCollisionContext registered;
    const trelis::SphereColliderDef sphere(1, {});
    PlacedEntity thing(registered.context, sphere, math::matrixIdentity(), 2, 0);
    EXPECT_EQ(dSpaceGetNumGeoms(thing.space.space()), 1);

    thing.entity.deactivate();
    EXPECT_EQ(dSpaceGetNumGeoms(thing.space.space()), 0);
    EXPECT_EQ(dGeomGetSpace(thing.geom->handle().geom()), nullptr);
    EXPECT_TRUE(dSpaceQuery(registered.context.space(), thing.space.geom()));

    thing.entity.activate();
    EXPECT_EQ(dSpaceGetNumGeoms(thing.space.space()), 1);
}

TEST(CollisionContext, AGeomOfTheContextSpaceNeedsARegisteredContext) {
    // A registry left by another test could supply a context and hide the error. The component can
    // be built without one, since the context is needed only when the geom is enabled.
    trelis::ContextRegistry::destroy();
    trelis::Entity tagged;
    auto* tag =
        tagged.addComponent(std::make_unique<trelis::SphereGeomComponent>(tagged.world(), nullptr));
    EXPECT_THROW(tag->enable(), trelis::EDXError);
}

TEST(CollisionContext, DestroyingTheSpacesBeforeTheGeomsLeavesTheGeomsIntact) {
    // Context and space are held by pointers so that the test can end their lives early, in a
    // chosen order.
    auto registered = std::make_unique<RegisteredCollisionContext>();
    auto space = std::make_unique<trelis::EntitySpace>();
    dSpaceAdd(registered->context.space(), space->geom());
    trelis::Entity thing;
    const trelis::SphereColliderDef sphere(1, {});
    trelis::GeomComponent* geom =
        thing.addComponent(sphere.createGeom(thing.world(), space.get(), false));
    thing.activate();

    // Shutdown order: the context first, then (as a mesh entity does) its own space, then
    // its components.
    registered.reset();
    space.reset();
    // The geom must outlive its space and belong to none, so that deactivating the entity
    // afterwards still works on a valid geom.
    EXPECT_EQ(dGeomGetSpace(geom->handle().geom()), nullptr);
    thing.deactivate();
    EXPECT_FALSE(geom->isActive());
}

// Boxes scattered over many regions, the ray aimed down at one after another: each pass finds
// exactly the box under it, also after a box has moved far from where its region was chosen,
// and a region emptied of its geoms leaves the space.
TEST(CollisionContext, EveryPassFindsWhatTheRayMeetsAsGeomsMoveAndLeave) {
    RegisteredCollisionContext registered;
    trelis::CollisionContext& context = registered.context;
    const trelis::BoxColliderDef box({2, 2, 2}, {}, {});
    // Held by pointer because the geoms keep the address of their entity as owner, which must not
    // change when the vector grows.
    std::vector<std::unique_ptr<PlacedEntity>> boxes;
    for (int i = 0; i < 40; ++i) {
        // The boxes form a grid of 8 by 5 with 300 units between neighbours. Box 9 is at x = 300,
        // z = 300 and box 39 at x = 2100, z = 1200.
        boxes.push_back(std::make_unique<PlacedEntity>(
            context, box, math::matrixTranslation(300.0f * (i % 8), 0, 300.0f * (i / 8)), 1, 0));
    }
    auto ray = pickRay(context, {0, 50, 0}, {0, -1, 0});
    RayHitRecorder recorder;
    ray->addListener(&recorder);
    // Reuses the one ray for each probe: it clears the old hits, moves the ray above the point and
    // runs a full pass.
    const auto ownersBelow = [&](float x, float z) {
        recorder.hits.clear();
        dGeomRaySet(ray->geom(), x, 50, z, 0, -1, 0);
        context.collide();
        std::vector<void*> owners;
        for (const RayHit& hit : recorder.hits) {
            owners.push_back(hit.owner);
        }
        return owners;
    };

    for (const int i : {0, 9, 39}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ownersBelow(300.0f * (i % 8), 300.0f * (i / 8)),
                  std::vector<void*>{&boxes[i]->entity});
    }
    // Halfway between four boxes, where nothing lies below the ray.
    EXPECT_TRUE(ownersBelow(150, 150).empty());

    // Box 9 goes to where nothing was; box 10 onto box 0.
    boxes[9]->entity.setLocal(math::matrixTranslation(5000, 0, -5000));
    boxes[9]->entity.update();
    // Box 10 ends up below box 0 on the same vertical line. The ray reports both, since its
    // closest-hit setting works within one geom and not across geoms.
    boxes[10]->entity.setLocal(math::matrixTranslation(0, -5, 0));
    boxes[10]->entity.update();
    EXPECT_TRUE(ownersBelow(300, 300).empty());
    EXPECT_EQ(ownersBelow(5000, -5000), std::vector<void*>{&boxes[9]->entity});
    std::vector<void*> both = ownersBelow(0, 0);
    std::sort(both.begin(), both.end());
    std::vector<void*> expected{&boxes[0]->entity, &boxes[10]->entity};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(both, expected);

    boxes.clear();
    EXPECT_TRUE(ownersBelow(0, 0).empty());
    // Each box sat in a space of its own, and those spaces have left the context along with their
    // entities. The ray was added to the context space directly and remains.
    EXPECT_EQ(dSpaceGetNumGeoms(context.space()), 1) << "only the ray is left";
}
