#include "WorldScene.h"

#include "editor/world/StaticLink.h"

#include <gmock/gmock.h>

using trelis::Level;
using trelis::StaticEntity;
using trelis::TagSlot;

namespace {

constexpr float quarter = 1.5707963f;

class StaticLinkTest : public WorldScene {
protected:
    Level level;

    // The position of a static.
    static math::Vector3 at(const StaticEntity& s) { return s.world().row3(3); }
    static void expectAt(const StaticEntity& s, math::Vector3 expected) {
        const math::Vector3 p = at(s);
        EXPECT_NEAR(p.x, expected.x, 1e-4) << s.name();
        EXPECT_NEAR(p.y, expected.y, 1e-4) << s.name();
        EXPECT_NEAR(p.z, expected.z, 1e-4) << s.name();
    }
    // Where a slot's tag lies in the world, from its static's current transform.
    static math::Matrix tagWorld(const TagSlot& slot) {
        return slot.tag->matrix * slot.owner->world();
    }
};

} // namespace

TEST_F(StaticLinkTest, LinkingMovesTheSecondStaticOntoTheFirstTagAndMakesPeers) {
    // A corner piece whose "end" tag turns a quarter to the right, 8 ahead and 8 across.
    const auto& corner = pieceClass(
        "corner", {{"end", math::matrixRotationY(quarter) * math::matrixTranslation(8, 0, 8)},
                   {"start", math::matrixIdentity()}});
    StaticEntity& a = addStatic(level, "a", corner, math::matrixTranslation(100, 0, 0));
    StaticEntity& b = addStatic(level, "b", straightClass(), math::matrixTranslation(-5, 3, 1));
    const math::Matrix aBefore = a.world();
    ++linkCounter;

    ASSERT_TRUE(trelis::linkTags(*a.findTagSlot("end"), *b.findTagSlot("start"), linkCounter));

    TagSlot& end = *a.findTagSlot("end");
    TagSlot& start = *b.findTagSlot("start");
    EXPECT_EQ(a.world(), aBefore);
    EXPECT_LT(largestDifference(tagWorld(start), tagWorld(end)), 1e-4f);
    expectAt(b, {108, 0, 8});
    EXPECT_EQ(b.local(), b.world());
    EXPECT_EQ(end.peer, &start);
    EXPECT_EQ(start.peer, &end);
    EXPECT_EQ(end.linkStamp, 0);
    EXPECT_EQ(start.linkStamp, 0);
    EXPECT_EQ(b.dwCull(), 3);
    EXPECT_EQ(b.findTagSlot("end")->peer, nullptr);
    EXPECT_EQ(linkCounter, 0);
}

// One flipped axis mirrors B through that axis of a's tag and turns its winding over; a second
// flipped axis turns the winding back.
TEST_F(StaticLinkTest, FlipsMirrorTheSecondStaticAndSwitchItsCullMode) {
    const auto& straight = straightClass();
    StaticEntity& a = addStatic(level, "a", straight);
    StaticEntity& b = addStatic(level, "b", straight);
    StaticEntity& c = addStatic(level, "c", straight);
    TagSlot& aEnd = *a.findTagSlot("end");
    TagSlot& bStart = *b.findTagSlot("start");
    aEnd.flips = {-1, 1, 1};
    ++linkCounter;
    trelis::linkTags(aEnd, bStart, linkCounter);
    EXPECT_EQ(b.dwCull(), 2);
    EXPECT_EQ(b.world().row3(0), (math::Vector3{-1, 0, 0}));
    EXPECT_EQ(b.world().row3(2), (math::Vector3{0, 0, 1}));

    TagSlot& bEnd = *b.findTagSlot("end");
    bEnd.flips = {-1, 1, -1};
    ++linkCounter;
    trelis::linkTags(bEnd, *c.findTagSlot("start"), linkCounter);
    // The half turn about y reverses the direction of travel: c runs back towards a.
    EXPECT_EQ(c.dwCull(), 2);
    expectAt(c, {0, 0, 16});
    EXPECT_EQ(c.world().row3(0), (math::Vector3{1, 0, 0}));
    EXPECT_EQ(c.world().row3(2), (math::Vector3{0, 0, -1}));
}

TEST_F(StaticLinkTest, MovingTheFirstOfAChainMovesTheOthersAndLeavesFreeSlotsAlone) {
    const auto& straight = straightClass();
    StaticEntity& a = addStatic(level, "a", straight);
    StaticEntity& b = addStatic(level, "b", straight);
    StaticEntity& c = addStatic(level, "c", straight);
    ++linkCounter;
    trelis::linkTags(*a.findTagSlot("end"), *b.findTagSlot("start"), linkCounter);
    ++linkCounter;
    trelis::linkTags(*b.findTagSlot("end"), *c.findTagSlot("start"), linkCounter);
    c.findTagSlot("end")->flips = {1, -1, 1};
    expectAt(c, {0, 0, 16});

    a.setLocal(math::matrixRotationY(quarter) * math::matrixTranslation(0, 2, 0));
    ++linkCounter;
    trelis::propagateLinks(a, linkCounter);

    expectAt(b, {8, 2, 0});
    expectAt(c, {16, 2, 0});
    const TagSlot& free = *c.findTagSlot("end");
    EXPECT_EQ(free.peer, nullptr);
    EXPECT_EQ(free.linkStamp, -1);
    EXPECT_EQ(free.flips, (std::array<float, 3>{1, -1, 1}));
    EXPECT_EQ(c.findTagSlot("start")->linkStamp, linkCounter);
}

// In a ring the pass goes depth first: a - b - c - a, started at a, places b from a, c from b,
// and then a once more from c, where it stops at stamped slots. A ring of straight pieces
// cannot close, so each order of visits leaves its own trace.
TEST_F(StaticLinkTest, PropagationWalksARingDepthFirstAndStops) {
    const auto& straight = straightClass();
    StaticEntity& a = addStatic(level, "a", straight);
    StaticEntity& b = addStatic(level, "b", straight);
    StaticEntity& c = addStatic(level, "c", straight);
    a.findTagSlot("end")->peer = b.findTagSlot("start");
    b.findTagSlot("start")->peer = a.findTagSlot("end");
    b.findTagSlot("end")->peer = c.findTagSlot("start");
    c.findTagSlot("start")->peer = b.findTagSlot("end");
    c.findTagSlot("end")->peer = a.findTagSlot("start");
    a.findTagSlot("start")->peer = c.findTagSlot("end");

    ++linkCounter;
    trelis::propagateLinks(a, linkCounter);
    expectAt(b, {0, 0, 8});
    expectAt(c, {0, 0, 16});
    expectAt(a, {0, 0, 24});
    for (const StaticEntity* s : {&a, &b, &c}) {
        for (const TagSlot& slot : s->tagSlots()) {
            EXPECT_EQ(slot.linkStamp, linkCounter) << s->name() << " " << slot.tag->name;
        }
    }
}

// Propagation keeps its own list of pending statics, so a chain far longer than the call stack
// could hold in recursion is walked to its end. (The statics stay inactive, as moving them
// needs no drawing or collision, and each has an overlay list of its own, which keeps their
// teardown short.)
TEST_F(StaticLinkTest, ALongChainIsWalkedToItsEnd) {
    const auto& straight = straightClass();
    constexpr int count = 10000;
    std::vector<std::unique_ptr<trelis::RenderList>> overlays;
    std::vector<trelis::EntityRef<StaticEntity>> chain;
    for (int i = 0; i < count; ++i) {
        overlays.push_back(std::make_unique<trelis::RenderList>());
        chain.push_back(trelis::makeEntity<StaticEntity>(nameCounters.newName("road"), straight,
                                                         *overlays.back(), 0,
                                                         level.staticsRenderList()));
    }
    for (int i = 0; i + 1 < count; ++i) {
        TagSlot& end = *chain[i]->findTagSlot("end");
        TagSlot& start = *chain[i + 1]->findTagSlot("start");
        end.peer = &start;
        start.peer = &end;
    }
    chain.front()->setLocal(math::matrixTranslation(1, 0, 0));
    ++linkCounter;
    trelis::propagateLinks(*chain.front(), linkCounter);
    expectAt(*chain[1], {1, 0, 8});
    expectAt(*chain.back(), {1, 0, 8 * (count - 1)});
    EXPECT_EQ(chain.back()->findTagSlot("start")->linkStamp, linkCounter);
}

TEST_F(StaticLinkTest, UnlinkingFreesBothSlotsAndMovesNothing) {
    const auto& straight = straightClass();
    StaticEntity& a = addStatic(level, "a", straight);
    StaticEntity& b = addStatic(level, "b", straight);
    TagSlot& end = *a.findTagSlot("end");
    TagSlot& start = *b.findTagSlot("start");
    start.flips = {-1, 1, 1};
    ++linkCounter;
    trelis::linkTags(end, start, linkCounter);
    const math::Matrix placed = b.world();

    trelis::unlinkTag(start);
    EXPECT_EQ(end.peer, nullptr);
    EXPECT_EQ(start.peer, nullptr);
    EXPECT_EQ(start.flips, (std::array<float, 3>{-1, 1, 1}));
    a.setLocal(math::matrixTranslation(0, 9, 0));
    ++linkCounter;
    trelis::propagateLinks(a, linkCounter);
    EXPECT_EQ(b.world(), placed);
    trelis::unlinkTag(start);
    EXPECT_EQ(end.peer, nullptr);
}

TEST_F(StaticLinkTest, ATagThatCannotBeInvertedRefusesTheLink) {
    math::Matrix flat;
    flat(2, 2) = 0;
    const auto& odd = pieceClass("odd", {{"start", flat}});
    StaticEntity& a = addStatic(level, "a", straightClass());
    StaticEntity& b = addStatic(level, "b", odd, math::matrixTranslation(3, 0, 0));
    ++linkCounter;
    EXPECT_FALSE(trelis::linkTags(*a.findTagSlot("end"), *b.findTagSlot("start"), linkCounter));
    EXPECT_EQ(a.findTagSlot("end")->peer, nullptr);
    EXPECT_EQ(b.findTagSlot("start")->peer, nullptr);
    EXPECT_EQ(b.world(), math::matrixTranslation(3, 0, 0));
}
