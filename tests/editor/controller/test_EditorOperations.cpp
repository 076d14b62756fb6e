#include "tests/editor/controller/EditorScene.h"

#include "engine/console/EDXError.h"
#include "game/entities/EntityTints.h"
#include "game/lua/ScriptBundle.h"
#include "renderer/RenderList.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace trelis;
using testing::ElementsAre;

namespace {

void expectNear(const math::Vector3& actual, const math::Vector3& expected,
                float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectNear(const math::Matrix& actual, const math::Matrix& expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.values[i], expected.values[i], tolerance) << "element " << i;
    }
}

math::Vector3 tagPosition(const TagSlot& slot) {
    return (slot.tag->matrix * slot.owner->world()).row3(3);
}

class EditorOperationsTest : public EditorScene {
protected:
    std::vector<std::string> names(const EntityContainer& container) const {
        std::vector<std::string> result;
        for (const auto& [name, entity] : container.entries()) {
            result.push_back(name);
        }
        return result;
    }

    // Link mode: a click on the top of the slot's pick sphere. A linked slot's sphere lies on
    // its peer's, so either may be under the mouse; returns the one that was.
    TagSlot* clickTag(TagSlot& slot) {
        hover(tagPosition(slot) + math::Vector3{0, 2, 0});
        TagSlot* clicked = controller->hoveredTag();
        EXPECT_TRUE(clicked == &slot || (clicked && clicked == slot.peer));
        controller->linkClick();
        return clicked;
    }

    // Link mode: a click on the linked slot, then onto its side of the link.
    void selectLinked(TagSlot& slot) {
        clickTag(slot);
        if (controller->linkTag() != &slot) {
            controller->selectOtherSide();
        }
        ASSERT_EQ(controller->linkTag(), &slot);
    }

    // Link mode: a to b by two clicks (both free).
    void linkByClicks(TagSlot& a, TagSlot& b) {
        clickTag(a);
        clickTag(b);
        ASSERT_EQ(b.peer, &a);
    }

    // A straight road, a quarter curve and another straight road, apart; then link mode.
    struct Road {
        StaticEntity& a;
        StaticEntity& b;
        StaticEntity& c;
    };
    Road placeRoad() {
        StaticEntity& a = placeStatic("road_straight", {});
        StaticEntity& b = placeStatic("road_curve90", math::matrixTranslation(30, 0, 0));
        StaticEntity& c = placeStatic("road_straight", math::matrixTranslation(-30, 0, 0));
        controller->setMode(EditorController::linkMode);
        return {a, b, c};
    }

    // The road linked end to start: b on to a, c on to b.
    Road placeLinkedRoad() {
        const Road road = placeRoad();
        linkByClicks(*road.a.findTagSlot("end"), *road.b.findTagSlot("start"));
        linkByClicks(*road.b.findTagSlot("end"), *road.c.findTagSlot("start"));
        return road;
    }
};

} // namespace

TEST_F(EditorOperationsTest, CreatedStaticsAreNamedPerClassAndPlaced80UnitsAlongTheRay) {
    controller->setMousePosition(0.5f, -0.25f);
    frame();
    controller->createStatic("road_straight");
    controller->createStatic("road_straight");
    controller->createStatic("wall");
    EXPECT_THAT(names(level().statics()),
                ElementsAre("road_straight000", "road_straight001", "wall000"));

    auto& road = static_cast<StaticEntity&>(*level().statics().findEntity("road_straight000"));
    EXPECT_EQ(road.container(), &level().statics());
    EXPECT_TRUE(road.isActive());
    EXPECT_EQ(road.dwCull(), 3);
    const math::Vector3 expected =
        controller->pickRay().origin() + 80.0f * controller->pickRay().direction();
    math::Matrix placed;
    placed.setRow3(3, expected);
    EXPECT_EQ(road.local(), placed);
    // The ray goes right of and above (in the top view: towards +z) the camera's axis.
    EXPECT_GT(expected.x, 0.0f);
    EXPECT_GT(expected.z, 0.0f);
    EXPECT_NEAR(math::length(expected - math::Vector3{0, 100, 0}), 80.0f, 1e-3f);

    // An unknown class and link mode make nothing.
    controller->createStatic("no_such_class");
    controller->setMode(EditorController::linkMode);
    controller->createStatic("wall");
    EXPECT_EQ(level().statics().entries().size(), 3u);
}

TEST_F(EditorOperationsTest, ANewNameAlreadyTakenIsPassedOverForTheNextFreeNumber) {
    StaticEntity& road = placeStatic("road_straight", {});
    hover({0, 0.15f, 4});
    controller->renameHovered([](const std::string&) { return "road_straight001"; });
    controller->createStatic("road_straight");
    EXPECT_THAT(names(level().statics()), ElementsAre("road_straight001", "road_straight002"));
    EXPECT_EQ(level().statics().findEntity("road_straight001"), &road);
}

// The parts drawn with an effect that cannot be loaded draw nothing; the rest of the entity
// (its tags, its collision) is made, and frames go on.
TEST_F(EditorOperationsTest, AnEntityWhoseEffectCannotBeLoadedIsMadeWithoutThoseParts) {
    // Definitions whose wall and crate are drawn with an effect file that does not exist.
    GameDatabase::destroy();
    ScriptBundle::create(TAMBLO_FIXTURES_DIR "/EditorController/script/");
    frame();
    EXPECT_NO_THROW(controller->createStatic("wall"));
    const MeshEntity* wall = level().statics().findEntity("wall000");
    ASSERT_NE(wall, nullptr);
    EXPECT_TRUE(wall->isActive());
    EXPECT_EQ(wall->drawingFailures().size(), wall->partComponents().size());
    EXPECT_FALSE(controller->overlayList()->members().empty());
    frame();

    placeStatic("road_straight", {});
    hover({0, 0.15f, 4});
    ASSERT_NE(controller->hoveredStatic(), nullptr);
    EXPECT_NO_THROW(controller->createThing("crate"));
    ASSERT_EQ(level().things().entries().size(), 1u);
    EXPECT_FALSE(level().things().entries().begin()->second->drawingFailures().empty());
    frame();
    EXPECT_EQ(level().statics().entries().size(), 2u);
}

TEST_F(EditorOperationsTest, ACreatedThingStandsUprightWhereTheRayMeetsTheStatic) {
    StaticEntity& road = placeStatic("road_straight", math::matrixTranslation(10, 0, 0));
    hover({12, 0.15f, 3});
    controller->createThing("crate");
    auto* crate = static_cast<ThingEntity*>(level().things().findEntity("crate000"));
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->attachedTo(), &road);
    EXPECT_TRUE(crate->isActive());
    crate->update();
    expectNear(crate->world().row3(1), {0, 1, 0});
    expectNear(crate->world().row3(3), {12, 0.15f, 3});
    // Its local matrix is relative to the static.
    expectNear(crate->local().row3(3), {2, 0.15f, 3});

    // Without a hovered static nothing is made.
    hover({40, 0, 40});
    controller->createThing("crate");
    EXPECT_EQ(level().things().entries().size(), 1u);
}

TEST_F(EditorOperationsTest, OnAMirroredStaticAThingStandsOnTheSurfaceTheRayMeets) {
    // A mirrored static's triangle mesh reports normals into the surface, its boxes out of it:
    // the thing stands up on both.
    math::Matrix mirrored;
    mirrored.setRow3(0, {-1, 0, 0});
    for (const char* className : {"road_curve90", "road_straight"}) {
        SCOPED_TRACE(className);
        StaticEntity& road = placeStatic(className, mirrored);
        road.setDwCull(2);
        hover({1, 0.1f, 3});
        ASSERT_EQ(controller->hoveredStatic(), &road);
        controller->createThing("crate");
        MeshEntity& crate = *level().things().entries().begin()->second;
        crate.update();
        expectNear(crate.world().row3(1), {0, 1, 0});
        controller->deleteHovered();
        frame();
    }
}

TEST_F(EditorOperationsTest, TurningAThingTwelveStepsTurnsIt120DegreesAboutItsUpAxis) {
    placeStatic("road_straight", {});
    hover({1, 0.15f, 4});
    controller->createThing("crate");
    hover({1, 1.15f, 4});
    auto& crate = static_cast<ThingEntity&>(*level().things().findEntity("crate000"));
    ASSERT_EQ(controller->hoveredThing(), &crate);
    const math::Matrix before = crate.local();
    for (int i = 0; i < 12; ++i) {
        controller->turnThing(0.17453293f);
    }
    expectNear(crate.local(),
               math::matrixRotationY(2.0f * std::numbers::pi_v<float> / 3.0f) * before);
    expectNear(crate.local().row3(3), before.row3(3));
}

TEST_F(EditorOperationsTest, RenameMovesTheEntityToItsNewNameAndRefusesTakenNames) {
    StaticEntity& road = placeStatic("road_straight", {});
    placeStatic("wall", math::matrixTranslation(30, 0, 0));
    hover({1, 0.15f, 4});
    controller->createThing("crate");
    auto& crate = *level().things().findEntity("crate000");

    hover({1, 0.15f, 6});
    ASSERT_EQ(controller->hoveredStatic(), &road);
    std::vector<std::string> asked;
    const auto answer = [&asked](std::string reply) {
        return [&asked, reply](const std::string& current) {
            asked.push_back(current);
            return reply;
        };
    };
    controller->renameHovered(answer("main_road"));
    EXPECT_THAT(asked, ElementsAre("road_straight000"));
    EXPECT_THAT(names(level().statics()), ElementsAre("main_road", "wall000"));
    EXPECT_EQ(road.name(), "main_road");
    EXPECT_EQ(road.container(), &level().statics());
    EXPECT_EQ(crate.attachedTo(), &road);

    // A name another static has is refused; the same name (Cancel) changes nothing.
    controller->renameHovered(answer("wall000"));
    controller->renameHovered(answer("main_road"));
    EXPECT_THAT(names(level().statics()), ElementsAre("main_road", "wall000"));
    EXPECT_EQ(road.name(), "main_road");

    // A thing is renamed in the things container.
    hover({1, 1.15f, 4});
    controller->renameHovered(answer("box"));
    EXPECT_THAT(names(level().things()), ElementsAre("box"));
    EXPECT_EQ(crate.name(), "box");
}

TEST_F(EditorOperationsTest,
       DeletingAStaticTakesItsThingsAndLinksWithItAndLeavesItsPartnerInPlace) {
    StaticEntity& a = placeStatic("road_straight", {});
    StaticEntity& b = placeStatic("road_straight", math::matrixTranslation(20, 0, 0));
    placeStatic("wall", math::matrixTranslation(-30, 0, 0));
    controller->setMode(EditorController::linkMode);
    linkByClicks(*a.findTagSlot("end"), *b.findTagSlot("start"));
    // Select a tag of the static about to go.
    clickTag(*a.findTagSlot("start"));
    ASSERT_EQ(controller->linkTag(), a.findTagSlot("start"));

    controller->setMode(EditorController::createMode);
    hover({1, 0.15f, 3});
    controller->createThing("crate");
    hover({-2, 0.15f, 5});
    ASSERT_EQ(controller->hoveredStatic(), &a);
    const math::Matrix bPlace = b.world();
    EntityRef<StaticEntity> keepB(&b);

    controller->deleteHovered();
    EXPECT_THAT(names(level().statics()), ElementsAre("road_straight001", "wall000"));
    EXPECT_TRUE(level().things().entries().empty());
    EXPECT_EQ(controller->hoveredStatic(), nullptr);
    EXPECT_EQ(controller->linkTag(), nullptr);
    EXPECT_EQ(b.findTagSlot("start")->peer, nullptr);
    frame();
    EXPECT_EQ(b.world(), bPlace);
}

TEST_F(EditorOperationsTest, DeletingAStaticForgetsAThingOnItThatTheRayFoundBehindIt) {
    StaticEntity& road = placeStatic("road_straight", {});
    hover({0, 0.15f, 4});
    controller->createThing("crate");
    // Hang the crate under the deck: the ray meets the deck first, then the crate.
    level().things().findEntity("crate000")->setLocal(math::matrixTranslation(0, -3, 4));
    hover({0, 0.15f, 4});
    ASSERT_EQ(controller->hoveredStatic(), &road);
    ASSERT_EQ(controller->hoveredThing(), nullptr);
    ASSERT_NE(controller->thingFilter().hit(), nullptr);

    controller->deleteHovered();
    EXPECT_TRUE(level().things().entries().empty());
    frame();
    EXPECT_EQ(controller->hoveredThing(), nullptr);
}

TEST_F(EditorOperationsTest, DeletingAStaticForgetsATagOfItThatTheRayFoundInLinkMode) {
    StaticEntity& road = placeStatic("road_straight", {});
    hover({0, 0.15f, 7}); // on the deck, inside the end tag's pick sphere
    ASSERT_EQ(controller->hoveredStatic(), &road);
    // Modes switched without frames in between: the static is still hovered while the tag
    // filter holds its end tag.
    controller->setMode(EditorController::linkMode);
    frame();
    controller->setMode(EditorController::createMode);
    ASSERT_EQ(controller->hoveredStatic(), &road);
    ASSERT_EQ(controller->tagFilter().hit(), road.findTagSlot("end"));

    controller->deleteHovered();
    frame();
    EXPECT_EQ(controller->hoveredTag(), nullptr);
}

TEST_F(EditorOperationsTest, DeletingAHoveredThingLeavesItsStatic) {
    placeStatic("road_straight", {});
    hover({0, 0.15f, 4});
    controller->createThing("crate");
    hover({0, 1.15f, 4});
    ASSERT_NE(controller->hoveredThing(), nullptr);
    controller->deleteHovered();
    EXPECT_TRUE(level().things().entries().empty());
    EXPECT_EQ(level().statics().entries().size(), 1u);
    EXPECT_EQ(controller->hoveredThing(), nullptr);
}

TEST_F(EditorOperationsTest, LinkClicksJoinTwoFreeTagsOfTwoStaticsAndSelectTheSecond) {
    StaticEntity& a = placeStatic("road_straight", {});
    StaticEntity& b = placeStatic("road_straight",
                                  math::matrixRotationY(1.0f) * math::matrixTranslation(25, 0, 5));
    controller->setMode(EditorController::linkMode);
    TagSlot& aEnd = *a.findTagSlot("end");
    TagSlot& bStart = *b.findTagSlot("start");

    clickTag(aEnd);
    EXPECT_EQ(controller->linkTag(), &aEnd);
    clickTag(bStart);
    EXPECT_EQ(controller->linkTag(), &bStart);
    EXPECT_EQ(aEnd.peer, &bStart);
    EXPECT_EQ(bStart.peer, &aEnd);
    expectNear(b.world(), math::matrixTranslation(0, 0, 8));
    EXPECT_EQ(a.world(), math::Matrix{});
    EXPECT_EQ(b.dwCull(), 3);

    // With the mouse elsewhere the selected tag stays large and its static reddish; the tag
    // the link began at is small and dark.
    hover({40, 0, 40});
    EXPECT_EQ(bStart.color, entityTint::linkedSlotHovered);
    EXPECT_FLOAT_EQ(bStart.world(1, 1), 5.0f);
    EXPECT_EQ(b.vColor(), entityTint::hovered);
    EXPECT_EQ(aEnd.color, entityTint::linkedSlot);
    EXPECT_FLOAT_EQ(aEnd.world(1, 1), 3.0f);
    EXPECT_EQ(a.vColor(), entityTint::plain);
}

TEST_F(EditorOperationsTest, ClicksThatCannotLinkOnlyMoveTheSelection) {
    StaticEntity& a = placeStatic("road_straight", {});
    StaticEntity& b = placeStatic("road_straight", math::matrixTranslation(20, 0, 0));
    StaticEntity& c = placeStatic("road_straight", math::matrixTranslation(-20, 0, 0));
    controller->setMode(EditorController::linkMode);
    linkByClicks(*a.findTagSlot("end"), *b.findTagSlot("start"));
    const math::Matrix bPlace = b.world();

    TagSlot& linked = *b.findTagSlot("start");
    struct Case {
        const char* what;
        TagSlot* selected;
        TagSlot* clicked;
    };
    const Case cases[] = {
        {"another tag of the same static", c.findTagSlot("start"), c.findTagSlot("end")},
        {"the selected tag itself", c.findTagSlot("end"), c.findTagSlot("end")},
        {"a free tag while a linked one is selected", &linked, c.findTagSlot("start")},
        {"a linked tag while a free one is selected", c.findTagSlot("start"), &linked},
    };
    TagSlot* clicked = nullptr;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        hover({50, 0, 50});
        controller->linkClick(); // nothing under the mouse: no selection
        ASSERT_EQ(controller->linkTag(), nullptr);
        clickTag(*test.selected);
        clicked = clickTag(*test.clicked);
        EXPECT_EQ(controller->linkTag(), clicked);
    }
    EXPECT_EQ(a.findTagSlot("start")->peer, nullptr);
    EXPECT_EQ(c.findTagSlot("start")->peer, nullptr);
    EXPECT_EQ(c.findTagSlot("end")->peer, nullptr);
    EXPECT_EQ(b.world(), bPlace);
    EXPECT_EQ(c.world(), math::matrixTranslation(-20, 0, 0));

    // Outside link mode a click does nothing at all.
    controller->setMode(EditorController::createMode);
    controller->linkClick();
    EXPECT_EQ(controller->linkTag(), clicked);
}

TEST_F(EditorOperationsTest, FlipXMirrorsTheSelectedSideThroughTheJointAndASecondFlipRestoresIt) {
    auto [a, b, c] = placeLinkedRoad();
    const math::Matrix bLinked = b.world();
    const math::Matrix cLinked = c.world();
    // The curve's end lies at (16, 0, 16) from its start, which sits on a's end.
    expectNear(c.world().row3(3), {16, 0, 24});

    selectLinked(*b.findTagSlot("start"));
    controller->flipLinkTag(-1, 1, 1);
    EXPECT_EQ(b.findTagSlot("start")->flips, (std::array<float, 3>{-1, 1, 1}));
    expectNear(b.world().row3(0), {-1, 0, 0});
    expectNear(b.world().row3(3), {0, 0, 8});
    EXPECT_EQ(b.dwCull(), 2);
    // The static linked on to the mirrored one follows: the curve now turns the other way.
    expectNear(c.world().row3(3), {-16, 0, 24});
    EXPECT_EQ(c.dwCull(), 2);
    EXPECT_EQ(a.world(), math::Matrix{});

    controller->flipLinkTag(-1, 1, 1);
    expectNear(b.world(), bLinked);
    expectNear(c.world(), cLinked);
    EXPECT_EQ(b.dwCull(), 3);
    EXPECT_EQ(c.dwCull(), 3);
}

TEST_F(EditorOperationsTest, AFlipRightAfterALinkCarriesTheStaticsLinkedOnward) {
    auto [a, b, c] = placeRoad();
    linkByClicks(*b.findTagSlot("end"), *c.findTagSlot("start"));
    // This link moves b onto a and c along with it; the flip follows before any frame.
    linkByClicks(*a.findTagSlot("end"), *b.findTagSlot("start"));
    ASSERT_EQ(controller->linkTag(), b.findTagSlot("start"));
    controller->flipLinkTag(-1, 1, 1);
    expectNear(b.world().row3(0), {-1, 0, 0});
    expectNear(tagPosition(*c.findTagSlot("start")), tagPosition(*b.findTagSlot("end")));
    expectNear(c.world().row3(3), {-16, 0, 24});
}

TEST_F(EditorOperationsTest, UnlinkKeepsBothInPlaceAndSelectOtherCrossesTheLink) {
    StaticEntity& a = placeStatic("road_straight", {});
    StaticEntity& b = placeStatic("road_straight", math::matrixTranslation(20, 0, 0));
    StaticEntity& c = placeStatic("wall", math::matrixTranslation(-20, 0, 0));
    controller->setMode(EditorController::linkMode);
    linkByClicks(*a.findTagSlot("end"), *b.findTagSlot("start"));

    controller->selectOtherSide();
    EXPECT_EQ(controller->linkTag(), a.findTagSlot("end"));
    controller->selectOtherSide();
    EXPECT_EQ(controller->linkTag(), b.findTagSlot("start"));

    const math::Matrix bPlace = b.world();
    controller->unlinkLinkTag();
    EXPECT_EQ(controller->linkTag(), b.findTagSlot("start"));
    EXPECT_EQ(b.findTagSlot("start")->peer, nullptr);
    EXPECT_EQ(a.findTagSlot("end")->peer, nullptr);
    EXPECT_EQ(b.world(), bPlace);
    // Select other on a free tag does nothing.
    controller->selectOtherSide();
    EXPECT_EQ(controller->linkTag(), b.findTagSlot("start"));

    // The next click on a free tag of another static links from the selection again.
    clickTag(*c.findTagSlot("end"));
    EXPECT_EQ(c.findTagSlot("end")->peer, b.findTagSlot("start"));
}

TEST_F(EditorOperationsTest, DraggingAStaticMovesItInTheCameraPlaneWithItsChainRigidly) {
    auto [a, b, c] = placeLinkedRoad();
    const math::Matrix bLinked = b.world();
    const math::Matrix cLinked = c.world();

    controller->setMode(EditorController::createMode);
    hover({1, 0.15f, 4});
    ASSERT_EQ(controller->hoveredStatic(), &a);
    // Right by a tenth of the half viewport and up by a twentieth, at zoom 80: the camera's
    // right axis is +x, its up axis +z.
    controller->dragStatic(0.2f, 0.1f, 0.3f, 0.05f, 80.0f);
    const math::Matrix moved = math::matrixTranslation(8, 0, 4);
    expectNear(a.world(), moved);
    expectNear(b.world(), bLinked * moved);
    expectNear(c.world(), cLinked * moved);

    // Link mode does not drag.
    controller->setMode(EditorController::linkMode);
    controller->dragStatic(0.0f, 0.0f, 0.5f, 0.5f, 80.0f);
    expectNear(a.world(), moved);
}

TEST_F(EditorOperationsTest, FocusViewMovesTheCameraSidewaysUntilTheTargetIsAhead) {
    struct Case {
        math::Vector3 target;
        math::Vector3 camera;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 100, 0}}, // straight ahead already: the camera stays
        {{10, 0, 5}, {10, 100, 5}},
        {{-6, 20, 3}, {-6, 100, 3}},
    };
    for (const Case& test : cases) {
        StaticEntity& target = placeStatic(
            "road_straight", math::matrixTranslation(test.target.x, test.target.y, test.target.z));
        hover(test.target + math::Vector3{1, 0.15f, 4});
        ASSERT_EQ(controller->hoveredStatic(), &target);
        const std::optional<float> distance = controller->focusView();
        ASSERT_TRUE(distance);
        expectNear(controller->camera()->local().row3(3), test.camera);
        expectNear(controller->camera()->local().row3(2), {0, -1, 0});
        EXPECT_NEAR(*distance, 100.0f - test.target.y, 1e-3f);
        EXPECT_FLOAT_EQ(controller->cameraController().orbitDistance(), *distance);
        controller->deleteHovered();
        math::Matrix topView = controller->camera()->local();
        topView.setRow3(3, {0, 100, 0});
        controller->camera()->setLocal(topView);
        frame();
    }
}

TEST_F(EditorOperationsTest,
       FocusViewInLinkModeAimsAtTheSelectedTagsStaticAndWithoutATargetDoesNothing) {
    StaticEntity& a = placeStatic("road_straight", math::matrixTranslation(12, 0, 0));
    controller->setMode(EditorController::linkMode);
    EXPECT_FALSE(controller->focusView());
    clickTag(*a.findTagSlot("start"));
    ASSERT_TRUE(controller->focusView());
    expectNear(controller->camera()->local().row3(3), {12, 100, 0});
}
