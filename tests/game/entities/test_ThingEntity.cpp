/*
 * Checks what ThingEntity adds to a mesh entity: a tint that depends on the frame it was hovered
 * in, and a world matrix that follows the static it is attached to. Both are worked out in
 * update(), from the hover stamp and the shared FrameClock in one case and from the static's world
 * in the other.
 */
#include "EntityScene.h"

#include "engine/entity/EntityRef.h"
#include "game/collision/EntitySpace.h"
#include "game/collision/GeomComponent.h"
#include "game/entities/EntityTints.h"
#include "game/entities/StaticEntity.h"
#include "game/entities/ThingEntity.h"

#include <gtest/gtest.h>

using trelis::EntityRef;
using trelis::makeEntity;
using trelis::StaticEntity;
using trelis::ThingEntity;
namespace tint = trelis::entityTint;

namespace {

class ThingEntityTest : public EntityScene {
protected:
    std::unique_ptr<trelis::MeshClass> crate = thingClass("crate", {{"crate.png", "lit.fx", 0}});
    std::unique_ptr<trelis::StaticClass> road = staticClass("crate", {}, {"end"});
};

TEST_F(ThingEntityTest, IsAThingOfItsClassTintedReddishOnlyInTheFrameItWasHovered) {
    EntityRef<ThingEntity> thing = makeEntity<ThingEntity>("crate000", *crate, 0, levelList);
    EXPECT_EQ(thing->hoverStamp(), -1);
    EXPECT_EQ(dGeomGetCategoryBits(thing->space().geom()), 2u);
    EXPECT_EQ(thing->vColor(), tint::initial);

    trelis::FrameClock::instance().frameNumber = 3;
    // The hovered case comes first, so the later ones also show that the tint falls back without a
    // reset.
    for (const auto& [stamp, expected] : std::vector<std::pair<std::int32_t, math::Vector4>>{
             {3, tint::hovered}, {2, tint::plain}, {-1, tint::plain}}) {
        SCOPED_TRACE(stamp);
        thing->setHoverStamp(stamp);
        thing->update();
        EXPECT_EQ(thing->vColor(), expected);
    }
}

TEST_F(ThingEntityTest, FollowsTheStaticItRestsOn) {
    // Declared before the thing, so it is destroyed after it and the attached pointer stays valid.
    EntityRef<StaticEntity> ground =
        makeEntity<StaticEntity>("road000", *road, overlayList, 0, levelList);
    EntityRef<ThingEntity> thing = makeEntity<ThingEntity>("crate000", *crate, 0, levelList);
    thing->setAttachedTo(ground.get());
    thing->setLocal(math::matrixTranslation(1.0f, 0.5f, 2.0f));
    ground->activate();
    thing->activate();

    ground->setLocal(math::matrixMultiply(math::matrixRotationY(0.5f),
                                          math::matrixTranslation(10.0f, 0.0f, 4.0f)));
    // The static is updated first because the thing's world is composed from it.
    ground->update();
    thing->update();

    EXPECT_EQ(thing->world(), math::matrixMultiply(thing->local(), ground->world()));
    // Its geom follows too.
    const dReal* position = dGeomGetPosition(
        dynamic_cast<trelis::GeomComponent&>(*thing->components()[1]).handle().geom());
    // The sphere's center lies at (0, 1, 0) in the thing. Its height becomes 1 + 0.5 = 1.5, as the
    // ground turns about y and moves only in x and z.
    const math::Vector3 expected = math::vec3TransformCoord({0.0f, 1.0f, 0.0f}, thing->world());
    EXPECT_NEAR(position[0], expected.x, 1e-5);
    EXPECT_NEAR(position[1], expected.y, 1e-5);
    EXPECT_NEAR(position[2], expected.z, 1e-5);
}

} // namespace
