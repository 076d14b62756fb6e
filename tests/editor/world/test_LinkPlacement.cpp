/*
 * Checks how linkPlacement places one piece against another so that their tags coincide. It takes
 * both tag matrices, the first piece's world matrix and cull mode, and both sides' flips, and
 * gives a world matrix and cull mode for the second piece, or an empty result. Three tests use
 * hand-made matrices for the plain, mirrored and non-invertible cases. The last loads a sample
 * level and recomputes its stored placements link by link.
 */
#include "editor/world/LinkPlacement.h"

#include "game/defs/GameDefinitions.h"
#include "game/level/LevelReader.h"
#include "game/lua/ScriptBundle.h"
#include "resource/CollisionMeshBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

using trelis::linkPlacement;

namespace {

// Level records hold the winding as a flipCull flag; the last test maps a set flag to this value
// and a clear one to ccw.
constexpr std::int32_t cw = 2;
constexpr std::int32_t ccw = 3;

using trelis::matrixOf;

math::Vector3 vectorOf(const trelis::LevelFlips& flips) {
    return {flips[0], flips[1], flips[2]};
}

// The largest absolute difference of any element, so turn and translation entries are held to the
// same tolerance.
float largestDifference(const math::Matrix& a, const math::Matrix& b) {
    float largest = 0;
    for (int i = 0; i < 16; ++i) {
        largest = std::max(largest, std::fabs(a.values[i] - b.values[i]));
    }
    return largest;
}

// A quarter turn about y: x goes to -z, z to x.
const math::Matrix quarterTurn = math::matrixRotationY(1.5707963f);

} // namespace

TEST(LinkPlacement, PutsTheSecondTagOnTheFirst) {
    const math::Matrix worldA = quarterTurn * math::matrixTranslation(10, 0, 0);
    const math::Matrix tagA = math::matrixTranslation(0, 0, 8);
    const math::Matrix tagB = math::matrixTranslation(0, 1, 0);
    const auto placed = linkPlacement(tagA, worldA, ccw, {1, 1, 1}, tagB, {1, 1, 1});
    ASSERT_TRUE(placed);
    // Tag a lies at (10, 0, 0) + 8 along A's turned z axis, i.e. (18, 0, 0).
    EXPECT_LT(largestDifference(tagB * placed->world, tagA * worldA), 1e-5f);
    // Tag b sits 1 above B's origin, so B's origin must end 1 below the shared tag point, at y =
    // -1. Neither tag turns, so B keeps A's quarter turn.
    EXPECT_LT(largestDifference(placed->world, quarterTurn * math::matrixTranslation(18, -1, 0)),
              1e-5f);
    EXPECT_EQ(placed->cullMode, ccw);
}

// Each negative product of the two sides' flips turns one axis of tag a over, and with it B's
// winding; two negative products turn it back.
TEST(LinkPlacement, FlipsMirrorTheTagAxesAndTurnTheWindingOver) {
    struct Case {
        math::Vector3 flipsA, flipsB;
        // The products of flipsA and flipsB per axis: {-1, 1, 1} with {1, 1, -1} gives {-1, 1,
        // -1}.
        math::Vector3 axisSigns;
        std::int32_t cullA, cullB;
    };
    const Case cases[] = {
        {{-1, 1, 1}, {1, 1, 1}, {-1, 1, 1}, ccw, cw},
        {{1, 1, 1}, {-1, 1, 1}, {-1, 1, 1}, cw, ccw},
        {{-1, 1, -1}, {1, 1, 1}, {-1, 1, -1}, ccw, ccw},
        {{-1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, cw, cw},
        {{-1, -1, -1}, {1, 1, 1}, {-1, -1, -1}, ccw, cw},
        {{-1, 1, 1}, {-1, 1, 1}, {1, 1, 1}, cw, cw},
    };
    const math::Matrix worldA = quarterTurn * math::matrixTranslation(4, 5, 6);
    const math::Matrix tagA = math::matrixTranslation(0, 0, 8);
    // Tag b lies off B's origin, so a flipped z also moves B: the tag point is (12, 5, 6), and B's
    // origin lands at x = 14 unflipped but x = 10 flipped.
    const math::Matrix tagB = math::matrixTranslation(0, 0, -2);
    for (const Case& c : cases) {
        const auto placed = linkPlacement(tagA, worldA, c.cullA, c.flipsA, tagB, c.flipsB);
        ASSERT_TRUE(placed);
        math::Matrix expected = tagA * worldA;
        // Rows 0 to 2 are the tag's axes. Row 3, its position, stays unscaled because a flip must
        // not move the tag point.
        expected.setRow3(0, expected.row3(0) * c.axisSigns.x);
        expected.setRow3(1, expected.row3(1) * c.axisSigns.y);
        expected.setRow3(2, expected.row3(2) * c.axisSigns.z);
        EXPECT_LT(largestDifference(tagB * placed->world, expected), 1e-5f)
            << c.flipsA.x << c.flipsA.y << c.flipsA.z << " / " << c.flipsB.x << c.flipsB.y
            << c.flipsB.z;
        EXPECT_EQ(placed->cullMode, c.cullB);
    }
}

TEST(LinkPlacement, ASecondTagThatCannotBeInvertedPlacesNothing) {
    math::Matrix flat = math::matrixTranslation(0, 0, 8);
    // A zero on the diagonal squashes the y axis, making the determinant 0, so no inverse exists.
    flat(1, 1) = 0;
    EXPECT_FALSE(linkPlacement(math::matrixIdentity(), math::matrixIdentity(), ccw, {1, 1, 1}, flat,
                               {1, 1, 1}));
}

// The sample level's statics were placed by linking: every link, applied to its first static's
// stored matrix, gives the second static's stored matrix and winding (to the six significant
// digits of the file).
TEST(LinkPlacement, ReproducesTheStoredPlacementsOfTheSampleLevel) {
    const std::string data = TAMBLO_SOURCE_DIR "/data/";
    trelis::ScriptBundle scripts(data + "script/");
    trelis::CollisionMeshBundle collisionMeshes(data + "mesh/");
    const trelis::GameDefinitions definitions(scripts, collisionMeshes);
    const trelis::LevelRecords level = trelis::readLevel(TAMBLO_SOURCE_DIR "/examples/medium.lua");
    // Without links the loop below would pass having compared nothing.
    ASSERT_FALSE(level.links.empty());

    // The pointers refer into level.statics, which must stay unchanged while the map is used.
    std::map<std::string, const trelis::StaticRecord*> statics;
    for (const auto& s : level.statics) {
        statics[s.name] = &s;
    }
    const auto tagMatrix = [&](const trelis::StaticRecord& s, const std::string& tag) {
        const trelis::StaticClass* c = definitions.findStaticClass(s.clazz);
        EXPECT_TRUE(c) << s.clazz;
        EXPECT_EQ(c->tags().count(tag), 1u) << s.clazz << " " << tag;
        return c->tags().at(tag).matrix;
    };
    for (const auto& link : level.links) {
        const trelis::StaticRecord& a = *statics.at(link.e1name);
        const trelis::StaticRecord& b = *statics.at(link.e2name);
        // Each link starts from the stored matrix of its first static, not from an earlier result,
        // so rounding errors don't add up along a chain.
        const auto placed = linkPlacement(tagMatrix(a, link.tag1name), matrixOf(a.matrix),
                                          a.flipCull ? cw : ccw, vectorOf(link.flips1),
                                          tagMatrix(b, link.tag2name), vectorOf(link.flips2));
        ASSERT_TRUE(placed);
        // Looser than the bounds above because of rounding: a stored 123.456 may be off by 0.0005.
        EXPECT_LT(largestDifference(placed->world, matrixOf(b.matrix)), 1e-3f)
            << a.name << " - " << b.name;
        EXPECT_EQ(placed->cullMode == cw, b.flipCull) << a.name << " - " << b.name;
    }
}
