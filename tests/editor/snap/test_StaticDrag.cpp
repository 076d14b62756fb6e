/*
 * Drives a StaticDrag through the scene's controller, from its making by class name, through moves
 * in viewport coordinates, to a drop or to its end without one. The dragged piece is already an
 * entry of the level's statics while the drag lives, so the counts include it. A drop keeps that
 * piece and links it where it snapped, and a drag that ends undropped takes it away again.
 */
#include "editor/snap/StaticDrag.h"
#include "game/entities/StaticEntity.h"
#include "tests/editor/controller/EditorScene.h"

#include <gtest/gtest.h>

using namespace trelis;

namespace {

constexpr float kWidth = 800.0f;
constexpr float kHeight = 600.0f;
// Across the 800 pixel width, 8 pixels are 2 * 8 / 800 = 0.02 in viewport coordinates.
constexpr float kSnapPixels = 8.0f;

class StaticDragTest : public EditorScene {
protected:
    // Viewport coordinates (-1..1, y down) of a world point, nudged by some pixels.
    std::pair<float, float> viewportPoint(const math::Vector3& point, float pixelsRight = 0) {
        const ViewCamera& camera = *controller->camera();
        // Points are row vectors, so the inverse of the camera's world, which is the view, comes
        // before the projection.
        const math::Vector3 projected = math::vec3TransformCoord(
            point, *math::matrixInverse(camera.world()) * camera.projection());
        // The viewport is 2 units wide, so 3 pixels become 6 / 800 = 0.0075; y changes sign
        // because projected y points up.
        return {projected.x + 2 * pixelsRight / kWidth, -projected.y};
    }

    static math::Vector3 tagPosition(StaticEntity& placed, const std::string& tag) {
        // Row 3 of the tag's matrix is its place in the static's own space. The tag must exist on
        // the static, as the slot is used unchecked.
        return math::vec3TransformCoord(placed.findTagSlot(tag)->tag->matrix.row3(3),
                                        placed.world());
    }
};

TEST_F(StaticDragTest, ADroppedStaticSnappedOntoAnOpenTagIsMadeThereAndLinked) {
    StaticEntity& a = placeStatic("road_straight", math::matrixIdentity());
    frame();
    StaticDrag drag(*controller, "road_straight", kWidth, kHeight, kSnapPixels);
    ASSERT_TRUE(drag.active());
    EXPECT_EQ(level().statics().entries().size(), 2u);

    // Its start comes within a few pixels of a's open end.
    const auto [x, y] = viewportPoint({0, 0, 8}, 3);
    drag.move(x, y);
    ASSERT_TRUE(drag.snap());
    EXPECT_EQ(drag.snap()->target, a.findTagSlot("end"));
    EXPECT_EQ(drag.snap()->tagName, "start");
    // The 3 pixel offset of the mouse must be gone here: the start lies on a's end itself, not
    // under the mouse.
    const math::Vector3 joined = tagPosition(*drag.dragged(), "start");
    EXPECT_NEAR(joined.x, 0.0f, 1e-4f);
    EXPECT_NEAR(joined.y, 0.0f, 1e-4f);
    EXPECT_NEAR(joined.z, 8.0f, 1e-4f);

    // Away from every open tag it follows the mouse where createStatic would put it.
    const auto [farX, farY] = viewportPoint({30, 0, -20});
    drag.move(farX, farY);
    EXPECT_FALSE(drag.snap());
    const math::Vector3 follow = controller->createPoint(farX, farY);
    EXPECT_LT(math::length(drag.dragged()->world().row3(3) - follow), 1e-4f);

    // Going back to the first point snaps again after the free move, so the drop happens on a
    // snap.
    drag.move(x, y);
    StaticEntity* made = drag.drop();
    ASSERT_NE(made, nullptr);
    frame();
    EXPECT_EQ(made->findTagSlot("start")->peer, a.findTagSlot("end"));
    EXPECT_EQ(a.findTagSlot("end")->peer, made->findTagSlot("start"));
    const math::Vector3 after = tagPosition(*made, "start");
    EXPECT_NEAR(after.z, 8.0f, 1e-4f);
    EXPECT_NEAR(after.x, 0.0f, 1e-4f);
    // Still a and the dragged piece: the drop adds no second copy.
    EXPECT_EQ(level().statics().entries().size(), 2u);
}

TEST_F(StaticDragTest, ADragThatIsNotDroppedLeavesNothingAndAnUnknownClassMakesNothing) {
    placeStatic("road_straight", math::matrixIdentity());
    frame();
    {
        // The inner block ends the drag while it is snapped but not dropped.
        StaticDrag drag(*controller, "road_straight", kWidth, kHeight, kSnapPixels);
        const auto [x, y] = viewportPoint({0, 0, 8});
        drag.move(x, y);
        ASSERT_TRUE(drag.snap());
        EXPECT_EQ(level().statics().entries().size(), 2u);
    }
    frame();
    EXPECT_EQ(level().statics().entries().size(), 1u);
    EXPECT_EQ(level().statics().entries().begin()->second->name(), "road_straight000");

    StaticDrag unknown(*controller, "no_such_class", kWidth, kHeight, kSnapPixels);
    EXPECT_FALSE(unknown.active());
    // An inactive drag still accepts moves and a drop, which gives null and leaves the level as it
    // was.
    unknown.move(0, 0);
    EXPECT_EQ(unknown.drop(), nullptr);
    EXPECT_EQ(level().statics().entries().size(), 1u);
}

} // namespace
