/*
 * Runs the editor controller on a level read from a file instead of one built by the test,
 * checking that naming, overlays, dragging and deleting treat loaded entities like created ones.
 * The fixture loads the level through the controller's own changes and name counters, then renders
 * a frame. Tests that act on a piece first hover it, since drag and delete work on whatever the
 * controller holds as hovered.
 */
#include "tests/editor/controller/EditorScene.h"

#include "editor/world/LevelChanges.h"
#include "editor/world/LevelLoader.h"
#include "game/level/LevelReader.h"
#include "renderer/RenderList.h"

#include <gtest/gtest.h>

using namespace trelis;

namespace {

void expectNear(const math::Matrix& actual, const math::Matrix& expected) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.values[i], expected.values[i], 1e-3f) << "element " << i;
    }
}

// examples/small.lua opened as the document does: read into the level with the controller's
// counters, link counter and overlay list. Its seven road pieces form one chain from the origin
// up the z axis and round to the left: road_start000 - road_straight000 - road_curve90000
// (mirrored) - road_straight001 - road_ramp000 - bridge000 - road_ramp001. A cone stands on
// road_start000, a crate on road_straight000, a barrel on road_straight001, a cone on bridge000.
class EditorOnLoadedLevelTest : public EditorScene {
protected:
    EditorOnLoadedLevelTest() {
        LevelChanges changes = controller->changes();
        LevelLoader(changes, controller->nameCounters())
            .load(readLevel(TAMBLO_SOURCE_DIR "/examples/small.lua"));
        frame();
    }

    // Throws on an unknown name so that callers get a reference; the test then fails with the name
    // instead of dereferencing null.
    MeshEntity& entity(const EntityContainer& container, const std::string& name) {
        MeshEntity* found = container.findEntity(name);
        if (!found) {
            throw std::runtime_error("no " + name);
        }
        return *found;
    }
};

} // namespace

TEST_F(EditorOnLoadedLevelTest, NewNamesFollowTheLoadedOnesAndTheirTripodsJoinTheOverlays) {
    // Two overlays for each of the seven loaded pieces; the two pieces created below bring four
    // more, making 18.
    EXPECT_EQ(controller->overlayList()->members().size(), 14u);
    controller->createStatic("road_straight");
    controller->createStatic("road_curve90");
    EXPECT_NE(level().statics().findEntity("road_straight002"), nullptr);
    // The class name itself ends in digits: "road_curve90" plus the counter 001, following the
    // loaded road_curve90000.
    EXPECT_NE(level().statics().findEntity("road_curve90001"), nullptr);
    EXPECT_EQ(controller->overlayList()->members().size(), 18u);
}

TEST_F(EditorOnLoadedLevelTest, DraggingTheFirstPieceCarriesTheChainAndTheThings) {
    auto& first = static_cast<StaticEntity&>(entity(level().statics(), "road_start000"));
    // World matrices are copied before the drag, because the entities they came from are moved in
    // place.
    std::vector<std::pair<MeshEntity*, math::Matrix>> before;
    for (const EntityContainer* container : {&level().statics(), &level().things()}) {
        for (const auto& [name, held] : container->entries()) {
            before.emplace_back(held.get(), held->world());
        }
    }
    hover({-2.5f, 0.15f, 6});
    // Stops here if the pick missed, as the drag would then act on another piece or on none.
    ASSERT_EQ(controller->hoveredStatic(), &first);
    controller->dragStatic(0.0f, 0.0f, -0.05f, 0.0f, 80.0f);
    frame();
    // The pointer moves -0.05 across the viewport at zoom 80, giving -0.05 * 80 = -4 along x,
    // which is screen right in this top view.
    const math::Matrix moved = math::matrixTranslation(-4, 0, 0);
    for (const auto& [held, world] : before) {
        SCOPED_TRACE(static_cast<MeshEntity*>(held)->name());
        // Matrices act on row vectors, so the shift on the right applies in world space, whatever
        // way a piece is turned or mirrored.
        expectNear(held->world(), world * moved);
    }
}

TEST_F(EditorOnLoadedLevelTest, DeletingALoadedPieceTakesItsCrateAndLeavesItsNeighbours) {
    MeshEntity& start = entity(level().statics(), "road_start000");
    MeshEntity& curve = entity(level().statics(), "road_curve90000");
    const math::Matrix startPlace = start.world();
    const math::Matrix curvePlace = curve.world();
    hover({-2.5f, 0.15f, 12});
    ASSERT_EQ(controller->hoveredStatic(), &entity(level().statics(), "road_straight000"));
    controller->deleteHovered();
    EXPECT_EQ(level().statics().findEntity("road_straight000"), nullptr);
    EXPECT_EQ(level().things().findEntity("crate000"), nullptr);
    // cone000 stands on road_start000, not on the deleted piece, so it has to survive.
    EXPECT_NE(level().things().findEntity("cone000"), nullptr);
    // Both neighbours must drop their pointer to the deleted piece: the start piece held it at its
    // "end" tag, the curve at its "start" tag.
    EXPECT_EQ(static_cast<StaticEntity&>(start).findTagSlot("end")->peer, nullptr);
    EXPECT_EQ(static_cast<StaticEntity&>(curve).findTagSlot("start")->peer, nullptr);
    // Another frame runs with the links gone; the neighbours must keep exactly the places they
    // had, hence equality without a tolerance.
    frame();
    EXPECT_EQ(start.world(), startPlace);
    EXPECT_EQ(curve.world(), curvePlace);
}
