#include "editor/snap/JointSnap.h"
#include "editor/snap/OpenTagIndex.h"
#include "editor/snap/ScreenProjection.h"
#include "editor/world/StaticLink.h"
#include "tests/editor/world/WorldScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace trelis;

namespace {

constexpr float kWidth = 640.0f;
constexpr float kHeight = 480.0f;
const float kFov = 0.3f * std::numbers::pi_v<float>;

// A camera 80 above (0, 0, 4) looking down: world x to the right, world z up the screen.
math::Matrix cameraAbove() {
    math::Matrix m;
    m.setRow3(0, {1, 0, 0});
    m.setRow3(1, {0, 0, 1});
    m.setRow3(2, {0, -1, 0});
    m.setRow3(3, {0, 80, 4});
    return m;
}

ScreenProjection projectionAbove() {
    return ScreenProjection(cameraAbove(),
                            math::matrixPerspectiveFovLH(kFov, kWidth / kHeight, 1, 500), kWidth,
                            kHeight);
}

TEST(ScreenProjection, PutsPointsWhereThePerspectiveShowsThemAndNothingBehindTheCamera) {
    const ScreenProjection projection = projectionAbove();
    // Pixels per world unit at the depth of the ground (80 below the camera).
    const float ys = 1.0f / std::tan(kFov / 2);
    const float perUnitY = ys / 80.0f * kHeight / 2;
    const float perUnitX = ys / (kWidth / kHeight) / 80.0f * kWidth / 2;
    struct Case {
        math::Vector3 world;
        float x, y;
    };
    for (const Case& c : {Case{{0, 0, 4}, 320, 240}, Case{{5, 0, 4}, 320 + 5 * perUnitX, 240},
                          Case{{0, 0, 10}, 320, 240 - 6 * perUnitY},
                          Case{{-3, 0, 0}, 320 - 3 * perUnitX, 240 + 4 * perUnitY}}) {
        const std::optional<ScreenPoint> point = projection.project(c.world);
        ASSERT_TRUE(point) << c.world.x << " " << c.world.z;
        EXPECT_NEAR(point->x, c.x, 1e-2f) << c.world.x << " " << c.world.z;
        EXPECT_NEAR(point->y, c.y, 1e-2f) << c.world.x << " " << c.world.z;
    }
    EXPECT_FALSE(projection.project({0, 100, 4}));
    EXPECT_FALSE(projection.project({0, 79.5f, 4}));
}

class JointSnapTest : public WorldScene {
protected:
    Level& level() { return GameDatabase::instance().level(); }

    // Two straight pieces, b's start linked to a's end: the open tags are a's start and b's end.
    void placeTwoLinked() {
        a_ = &addStatic(level(), "a", straightClass());
        b_ = &addStatic(level(), "b", straightClass());
        ASSERT_TRUE(linkTags(*a_->findTagSlot("end"), *b_->findTagSlot("start"), linkCounter));
        level().update();
    }

    StaticEntity* a_ = nullptr;
    StaticEntity* b_ = nullptr;
};

TEST_F(JointSnapTest, TheIndexHoldsOnlyOpenTagsInFrontOfTheCameraAndFindsTheNearest) {
    placeTwoLinked();
    // Behind the camera: its open tags are left out.
    addStatic(level(), "c", straightClass(), math::matrixTranslation(0, 120, 0));
    const ScreenProjection projection = projectionAbove();
    const OpenTagIndex index(level().statics(), projection, 8.0f);
    EXPECT_EQ(index.size(), 2u);

    const ScreenPoint start = *projection.project({0, 0, 0});
    const ScreenPoint bEnd = *projection.project({0, 0, 16});
    const std::optional<OpenTagIndex::Hit> near = index.nearest({start.x + 3, start.y + 4}, 8);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->slot, a_->findTagSlot("start"));
    EXPECT_NEAR(near->pixels, 5.0f, 1e-3f);
    EXPECT_EQ(index.nearest({bEnd.x, bEnd.y - 7}, 8)->slot, b_->findTagSlot("end"));
    // Past the distance asked for, past the cell size, and at the linked tags: nothing.
    EXPECT_FALSE(index.nearest({start.x + 3, start.y + 4}, 4));
    EXPECT_FALSE(index.nearest({start.x + 12, start.y}, 50));
    const ScreenPoint linked = *projection.project({0, 0, 8});
    EXPECT_FALSE(index.nearest(linked, 8));
}

TEST_F(JointSnapTest, ADraggedStaticNearAnOpenTagGoesWhereTheLinkPutsIt) {
    placeTwoLinked();
    const ScreenProjection projection = projectionAbove();
    const OpenTagIndex index(level().statics(), projection, 8.0f);
    const StaticClass& straight = straightClass();

    // Following the pointer with its start a little off b's open end (16 along z).
    const math::Matrix follow = math::matrixTranslation(0.4f, 0.0f, 16.3f);
    const std::optional<JointSnap> snap = findJointSnap(straight, follow, index, projection, 8);
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->target, b_->findTagSlot("end"));
    EXPECT_EQ(snap->tagName, "start");
    EXPECT_LT(snap->pixels, 8.0f);
    EXPECT_LT(largestDifference(snap->placement.world, math::matrixTranslation(0, 0, 16)), 1e-4f);

    // Made there and linked, the new static stays put: its start lies on b's end.
    StaticEntity& made = addStatic(level(), "made", straight, snap->placement.world);
    made.setDwCull(snap->placement.cullMode);
    ASSERT_TRUE(linkTags(*snap->target, *made.findTagSlot("start"), ++linkCounter));
    level().update();
    EXPECT_LT(largestDifference(made.world(), snap->placement.world), 1e-4f);
    EXPECT_EQ(made.findTagSlot("start")->peer, b_->findTagSlot("end"));

    // Far from every open tag it does not snap.
    EXPECT_FALSE(findJointSnap(straight, math::matrixTranslation(6, 0, 30), index, projection, 8));
}

// A flipped open side turns the new static over as the link would, with the mirrored winding.
TEST_F(JointSnapTest, TheOpenTagsFlipsTurnTheSnappedStaticOver) {
    StaticEntity& a = addStatic(level(), "a", straightClass());
    a.setDwCull(3);
    a.findTagSlot("end")->flips = {-1.0f, 1.0f, 1.0f};
    level().update();
    const ScreenProjection projection = projectionAbove();
    const OpenTagIndex index(level().statics(), projection, 8.0f);
    const std::optional<JointSnap> snap =
        findJointSnap(straightClass(), math::matrixTranslation(0, 0, 8.2f), index, projection, 8);
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->target, a.findTagSlot("end"));
    EXPECT_EQ(snap->placement.cullMode, 2);
    EXPECT_NEAR(snap->placement.world(0, 0), -1.0f, 1e-5f);
    EXPECT_NEAR(snap->placement.world.row3(3).z, 8.0f, 1e-5f);
}

} // namespace
