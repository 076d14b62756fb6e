#include "tests/editor/controller/EditorScene.h"

#include "engine/records/ContextKeys.h"
#include "engine/records/ContextRegistry.h"
#include "engine/records/DisplayInfo.h"
#include "engine/records/FrameClock.h"
#include "game/entities/EntityTints.h"
#include "renderer/RenderContext.h"
#include "renderer/RenderList.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstdint>

using namespace trelis;

namespace {

// A road piece at the origin: its deck spans x -4..4, z 0..8, its top at y = 0.15; its tags
// "start" and "end" at z = 0 and z = 8 carry pick spheres of radius 2. A crate (1 x 1 x 1)
// stands on the deck's middle.
class EditorPickingTest : public EditorScene {
protected:
    EditorPickingTest() : road(placeStatic("road_straight", {})), crate(placeCrate()) { frame(); }

    ThingEntity& placeCrate() {
        hover({0, 0.15f, 4});
        controller->createThing("crate");
        return static_cast<ThingEntity&>(*level().things().findEntity("crate000"));
    }

    std::int32_t frameNumber() const { return FrameClock::instance().frameNumber; }

    StaticEntity& road;
    ThingEntity& crate;
};

} // namespace

TEST_F(EditorPickingTest, TheNearestOfAThingAndTheStaticUnderItIsHoveredAndTinted) {
    hover({0, 1.15f, 4});
    EXPECT_EQ(controller->hoveredThing(), &crate);
    EXPECT_EQ(controller->hoveredStatic(), nullptr);
    EXPECT_EQ(crate.hoverStamp(), frameNumber());
    EXPECT_EQ(crate.vColor(), entityTint::hovered);
    EXPECT_EQ(road.vColor(), entityTint::plain);

    hover({2.5f, 0.15f, 6});
    EXPECT_EQ(controller->hoveredStatic(), &road);
    EXPECT_EQ(controller->hoveredThing(), nullptr);
    EXPECT_EQ(road.vColor(), entityTint::hovered);
    EXPECT_EQ(crate.vColor(), entityTint::plain);

    // The mouse still: the next frame shows the same.
    frame();
    EXPECT_EQ(controller->hoveredStatic(), &road);
    EXPECT_EQ(road.hoverStamp(), frameNumber());

    hover({30, 0, 30});
    EXPECT_EQ(controller->hoveredStatic(), nullptr);
    EXPECT_EQ(controller->hoveredThing(), nullptr);
    EXPECT_EQ(road.vColor(), entityTint::plain);
}

TEST_F(EditorPickingTest, ANewMousePositionShowsAfterTheFrameThatFollowsIt) {
    hover({2.5f, 0.15f, 6});
    controller->setMousePosition(0.9f, 0.9f);
    frame();
    // This frame took what the ray found with the previous aim.
    EXPECT_EQ(controller->hoveredStatic(), &road);
    frame();
    EXPECT_EQ(controller->hoveredStatic(), nullptr);
}

// Picking now, an operation acts on what is under the mouse at once, and the frame after
// shows the same; a camera moved since the last frame aims from where it now is.
TEST_F(EditorPickingTest, PickingNowHoversWhatIsUnderTheMouseWithoutWaitingForFrames) {
    hover({2.5f, 0.15f, 6});
    controller->setMousePosition(0.9f, 0.9f);
    controller->pickNow();
    EXPECT_EQ(controller->hoveredStatic(), nullptr);
    controller->deleteHovered();
    EXPECT_NE(level().statics().findEntity(road.name()), nullptr);

    // Over the crate, seen from the camera moved 6 units sideways since the last frame (its
    // parent, the overlay group, stays at the origin, so its world will be this); aimed from
    // where the camera was, the ray would pass beside the road.
    math::Matrix moved = controller->camera()->local();
    moved(3, 0) += 6.0f;
    controller->camera()->setLocal(moved);
    const math::Vector3 projected =
        math::vec3TransformCoord(crate.world().row3(3) + math::Vector3{0, 0.5f, 0},
                                 *math::matrixInverse(moved) * controller->camera()->projection());
    controller->setMousePosition(projected.x, -projected.y);
    controller->pickNow();
    EXPECT_EQ(controller->hoveredThing(), &crate);
    EXPECT_EQ(crate.hoverStamp(), frameNumber());
    frame();
    EXPECT_EQ(controller->hoveredThing(), &crate);
}

TEST_F(EditorPickingTest, InLinkModeOnlyTagsAreHoveredAndShownLarge) {
    controller->setMode(EditorController::linkMode);
    hover({0, 2, 8});
    EXPECT_EQ(controller->hoveredStatic(), nullptr);
    EXPECT_EQ(controller->hoveredThing(), nullptr);
    TagSlot* end = road.findTagSlot("end");
    ASSERT_EQ(controller->hoveredTag(), end);
    EXPECT_EQ(end->hoverStamp, frameNumber());
    EXPECT_EQ(road.tagHoverStamp(), frameNumber());
    EXPECT_EQ(road.vColor(), entityTint::tagHovered);
    EXPECT_EQ(end->color, entityTint::freeSlotHovered);
    EXPECT_FLOAT_EQ(end->world(0, 0), 5.0f);
    TagSlot* start = road.findTagSlot("start");
    EXPECT_EQ(start->color, entityTint::freeSlot);
    EXPECT_FLOAT_EQ(start->world(0, 0), 3.0f);

    // The selected tag is shown large and its static reddish, also with the mouse elsewhere.
    controller->linkClick();
    hover({30, 0, 30});
    EXPECT_EQ(controller->hoveredTag(), nullptr);
    EXPECT_EQ(controller->linkTag(), end);
    EXPECT_EQ(end->color, entityTint::freeSlotHovered);
    EXPECT_EQ(road.vColor(), entityTint::hovered);

    // Back in create mode the selection stays but is no longer marked.
    controller->setMode(EditorController::createMode);
    frame();
    EXPECT_EQ(controller->linkTag(), end);
    EXPECT_EQ(end->color, entityTint::freeSlot);
    EXPECT_EQ(road.vColor(), entityTint::plain);
}

TEST_F(EditorPickingTest, TheFrameRendersThroughTheCameraAndItsClearPass) {
    machine.log().clear();
    frame();
    const auto& camera = *controller->camera();
    EXPECT_FLOAT_EQ(camera.aspect(), 800.0f / 600.0f);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(camera.fov()), 0x3f71463bu);
    EXPECT_EQ(camera.zNear(), 1.0f);
    EXPECT_EQ(camera.zFar(), 500.0f);
    auto* render = ContextRegistry::instance().get(contextKey::render);
    EXPECT_EQ(render->camera().cameraMatrix(), camera.world());
    EXPECT_EQ(render->camera().projection(), camera.projection());
    const std::vector<std::string> clears = machine.log().texts("Clear");
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_THAT(clears[0], testing::HasSubstr("0xff404040"));
    // The pick ray starts at the camera.
    EXPECT_EQ(controller->pickRay().origin(), (math::Vector3{0, 100, 0}));
}

TEST_F(EditorPickingTest, TripodsAreDrawnWhileTheOverlayListIsEnabled) {
    controller->setMode(EditorController::linkMode);
    const auto drawsInAFrame = [this] {
        machine.log().clear();
        frame();
        return machine.log().count("DrawIndexedPrimitive");
    };
    const std::size_t withTripods = drawsInAFrame();
    controller->overlayList()->setEnabled(false);
    const std::size_t withoutTripods = drawsInAFrame();
    EXPECT_EQ(withTripods - withoutTripods, road.tagSlots().size());
    EXPECT_GT(withoutTripods, 0u);
}

TEST_F(EditorPickingTest, AViewportWithoutHeightKeepsTheProjectionFinite) {
    DisplayInfo::instance().height = 0;
    controller->run();
    EXPECT_TRUE(std::isfinite(controller->camera()->aspect()));
    EXPECT_TRUE(std::isfinite(controller->pickRay().direction().x));
}

TEST_F(EditorPickingTest, EveryStaticsTripodsJoinTheOverlayListUntilItGoes) {
    const RenderList& overlays = *controller->overlayList();
    EXPECT_EQ(overlays.members().size(), 2u);
    StaticEntity& other = placeStatic("road_curve90", math::matrixTranslation(30, 0, 0));
    EXPECT_EQ(overlays.members().size(), 4u);
    hover({30 + 2, 0, 2});
    ASSERT_EQ(controller->hoveredStatic(), &other);
    controller->deleteHovered();
    EXPECT_EQ(overlays.members().size(), 2u);
}
