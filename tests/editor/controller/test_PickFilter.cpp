/*
 * Casts a pick ray through spheres placed by hand and checks what each category's filter
 * remembers. The fixture enables three filters and adds them to the ray as listeners. A test then
 * places spheres and runs context.collide(), after which a filter holds the owner, depth and
 * contact of the nearest sphere in its category. Depths are distances from the ray's origin to the
 * sphere's surface. The last test checks the ray alone, without a collision pass.
 */
#include "editor/controller/PickFilter.h"

#include "editor/controller/PickRay.h"
#include "game/collision/CollisionBits.h"
#include "game/collision/CollisionContext.h"
#include "game/collision/GeomHandle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace trelis;

namespace {

// Only the addresses matter: each stands for a distinct owner that hit() can be compared with.
int ownerA = 0;
int ownerB = 0;
int ownerC = 0;

// A collision pass over spheres of the program's categories with the pick ray along +z
// from the origin, its filters listening in the order statics, things, tags.
class PickFilterTest : public ::testing::Test {
protected:
    PickFilterTest() {
        for (PickFilter* filter : {&statics, &things, &tags}) {
            filter->setEnabled(true);
            ray.addListener(filter);
        }
        ray.addToSpace(context.space());
        // The length of 2 is deliberately not a unit: the depths expected below are still plain
        // distances, so the aim has to be normalised.
        ray.aim({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f});
    }

    GeomHandle& sphere(math::Vector3 centre, double radius, std::uint32_t category, void* owner) {
        // Each handle lives on the heap, so a returned reference stays good when the vector grows
        // with later spheres.
        auto& handle = *spheres.emplace_back(
            std::make_unique<GeomHandle>(dCreateSphere(context.space(), radius)));
        handle.setPosition(centre);
        handle.setCategoryBits(category);
        // With 0 here, a static or thing can pair with the ray only through the ray's own collide
        // bits.
        handle.setCollideBits(
            category == collisionBits::tagSphereCategory ? collisionBits::tagSphereCollide : 0);
        handle.setOwner(owner);
        return handle;
    }

    PickRay ray;
    CollisionContext context;
    std::vector<std::unique_ptr<GeomHandle>> spheres;
    PickFilter statics{collisionBits::staticCategory};
    PickFilter things{collisionBits::thingCategory};
    PickFilter tags{collisionBits::tagSphereCategory};
};

} // namespace

TEST_F(PickFilterTest, EachFilterKeepsTheNearestGeomOfItsCategoryWithItsContact) {
    // The ray enters these two statics at 50 - 5 = 45 and 20 - 5 = 15, and the thing at 30 - 1 =
    // 29. The thing lies behind the nearer static and is still found, since each filter judges its
    // own category alone.
    sphere({0, 0, 50}, 5.0, collisionBits::staticCategory, &ownerA);
    sphere({0, 0, 20}, 5.0, collisionBits::staticCategory, &ownerB);
    sphere({0, 0, 30}, 1.0, collisionBits::thingCategory, &ownerC);
    context.collide();

    EXPECT_EQ(statics.hit(), &ownerB);
    EXPECT_FLOAT_EQ(statics.bestDepth(), 15.0f);
    EXPECT_EQ(statics.contactPoint(), (math::Vector3{0, 0, 15}));
    // The normal points back towards the ray's origin.
    EXPECT_EQ(statics.contactNormal(), (math::Vector3{0, 0, -1}));
    EXPECT_EQ(things.hit(), &ownerC);
    EXPECT_FLOAT_EQ(things.bestDepth(), 29.0f);
    EXPECT_EQ(tags.hit(), nullptr);
    EXPECT_EQ(tags.bestDepth(), PickFilter::noDepth);
}

TEST_F(PickFilterTest, TagSpheresAreFoundAndGeomsOffTheRayOrBeyondItsLengthAreNot) {
    sphere({0, 0, 40}, 2.0, collisionBits::tagSphereCategory, &ownerA);
    // Centred 10 to the side with radius 2, it comes no closer than 8 to the ray.
    sphere({10, 0, 40}, 2.0, collisionBits::staticCategory, &ownerB);
    // Its near surface is at 1005 - 2 = 1003, past the ray's length of 1000.
    sphere({0, 0, 1005}, 2.0, collisionBits::thingCategory, &ownerC);
    context.collide();

    EXPECT_EQ(tags.hit(), &ownerA);
    EXPECT_FLOAT_EQ(tags.bestDepth(), 38.0f);
    EXPECT_EQ(statics.hit(), nullptr);
    EXPECT_EQ(things.hit(), nullptr);
}

TEST_F(PickFilterTest, ADisabledFilterKeepsNothing) {
    sphere({0, 0, 20}, 5.0, collisionBits::staticCategory, &ownerA);
    statics.setEnabled(false);
    context.collide();
    EXPECT_EQ(statics.hit(), nullptr);
    EXPECT_EQ(statics.bestDepth(), PickFilter::noDepth);
}

TEST_F(PickFilterTest, OfTwoGeomsAtTheSameDistanceTheFirstReportedStays) {
    GeomHandle& first = sphere({0, 0, 20}, 5.0, collisionBits::staticCategory, &ownerA);
    GeomHandle& second = sphere({0, 0, 20}, 5.0, collisionBits::staticCategory, &ownerB);
    // Calling the filter directly fixes the order of the two reports, which a pass would leave to
    // the space. Both are at depth 15, so a later geom must be strictly nearer to replace the kept
    // one.
    statics.onContact(ray.handle(), first);
    statics.onContact(ray.handle(), second);
    EXPECT_EQ(statics.hit(), &ownerA);
}

TEST_F(PickFilterTest, ResetForgetsTheHitButKeepsTheContact) {
    sphere({0, 0, 20}, 5.0, collisionBits::staticCategory, &ownerA);
    context.collide();
    statics.reset();
    EXPECT_EQ(statics.hit(), nullptr);
    EXPECT_EQ(statics.bestDepth(), PickFilter::noDepth);
    // The old point outlives the hit, so a contact means something only while hit() is not null.
    EXPECT_EQ(statics.contactPoint(), (math::Vector3{0, 0, 15}));

    // After a reset a farther geom than the one before is taken.
    sphere({0, 0, 20}, 2.0, collisionBits::staticCategory, &ownerB);
    // The sphere at depth 15 has to go or it would win again. The new one is at 20 - 2 = 18, which
    // would be refused if reset() had kept the old depth.
    spheres.front().reset();
    context.collide();
    EXPECT_EQ(statics.hit(), &ownerB);
}

TEST(PickRay, KeepsItsAimNormalisedAndItsBits) {
    PickRay ray;
    // The direction has length 5, so it becomes (0, 0.6, 0.8).
    ray.aim({1, 2, 3}, {0, 3, 4});
    EXPECT_EQ(ray.origin(), (math::Vector3{1, 2, 3}));
    EXPECT_NEAR(ray.direction().y, 0.6f, 1e-6f);
    EXPECT_NEAR(ray.direction().z, 0.8f, 1e-6f);
    EXPECT_EQ(ray.handle().categoryBits(), 128u);
    EXPECT_EQ(ray.handle().collideBits(), 67u);
    EXPECT_EQ(dGeomRayGetLength(ray.handle().geom()), 1000.0);
}
