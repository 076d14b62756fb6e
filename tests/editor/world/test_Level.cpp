#include "WorldScene.h"

#include "editor/world/LevelFile.h"
#include "editor/world/StaticLink.h"
#include "engine/records/FrameClock.h"
#include "game/entities/EntityTints.h"

#include <gmock/gmock.h>

#include <tuple>

using testing::ElementsAre;
using testing::IsEmpty;
using trelis::Level;
using trelis::StaticEntity;
using trelis::ThingEntity;

namespace {

using LinkReport = std::tuple<std::string, std::string, std::string, std::string,
                              std::array<float, 3>, std::array<float, 3>>;

std::vector<LinkReport> linksOf(const Level& level) {
    std::vector<LinkReport> reports;
    level.forEachLink([&](const std::string& staticA, const std::string& staticB,
                          const std::string& tagA, const std::string& tagB,
                          const std::array<float, 3>& flipsA, const std::array<float, 3>& flipsB) {
        reports.emplace_back(staticA, staticB, tagA, tagB, flipsA, flipsB);
    });
    return reports;
}

std::vector<std::string> namesIn(const trelis::EntityContainer& container) {
    std::vector<std::string> names;
    for (const auto& [name, entity] : container.entries()) {
        EXPECT_EQ(entity->name(), name);
        names.push_back(name);
    }
    return names;
}

// A thing that notes its updates, activations and deactivations by name.
class NotingThing : public ThingEntity {
public:
    NotingThing(std::string name, const trelis::MeshClass& c, trelis::RenderList& list,
                std::vector<std::string>& log)
        : ThingEntity(std::move(name), c, 0, list), log_(log) {}

protected:
    void onUpdate() override {
        ThingEntity::onUpdate();
        log_.push_back(name() + ".update");
    }
    void onActivate() override { log_.push_back(name() + ".activate"); }
    void onDeactivate() override { log_.push_back(name() + ".deactivate"); }

private:
    std::vector<std::string>& log_;
};

class LevelTest : public WorldScene {
protected:
    // What the noting things did; it outlives them.
    std::vector<std::string> log;
    Level level;
    const trelis::MeshClass& crate =
        *trelis::GameDatabase::instance().definitions().findThingClass("crate");

    ThingEntity& addThing(const std::string& name) {
        auto* made = new NotingThing(name, crate, level.thingsRenderList(), log);
        EXPECT_TRUE(level.things().insertEntity(*made));
        made->setContainer(&level.things());
        made->activate();
        return *made;
    }
};

} // namespace

TEST_F(LevelTest, ANewLevelIsEmptyAndActive) {
    EXPECT_EQ(level.statics().name(), "statics");
    EXPECT_EQ(level.things().name(), "things");
    EXPECT_THAT(level.statics().entries(), IsEmpty());
    EXPECT_THAT(level.things().entries(), IsEmpty());
    EXPECT_THAT(linksOf(level), IsEmpty());
    EXPECT_TRUE(level.statics().isActive());
    EXPECT_TRUE(level.things().isActive());
    EXPECT_TRUE(level.drawingGroup().isActive());
    EXPECT_THAT(level.drawingGroup().children(), IsEmpty());
    ASSERT_EQ(level.drawingGroup().components().size(), 2u);
    EXPECT_EQ(level.drawingGroup().components()[0].get(), &level.staticsRenderList());
    EXPECT_EQ(level.drawingGroup().components()[1].get(), &level.thingsRenderList());
    for (const trelis::RenderList* list : {&level.staticsRenderList(), &level.thingsRenderList()}) {
        EXPECT_EQ(list->priority(), 0);
        EXPECT_TRUE(list->isActive());
    }
    level.update();
    EXPECT_THAT(level.statics().entries(), IsEmpty());
}

TEST_F(LevelTest, ContainersOrderNamesByteWiseAndKeepTheFirstOfAName) {
    ThingEntity& first = addThing("rock999");
    addThing("rock1000");
    addThing("Rock000");
    addThing("rock000");
    addThing("rock");

    auto* second = new NotingThing("rock999", crate, level.thingsRenderList(), log);
    const trelis::EntityRef<ThingEntity> held(second);
    EXPECT_FALSE(level.things().insertEntity(*second));
    EXPECT_EQ(level.things().findEntity("rock999"), &first);
    EXPECT_EQ(second->refCount(), 1);
    EXPECT_THAT(namesIn(level.things()),
                ElementsAre("Rock000", "rock", "rock000", "rock1000", "rock999"));

    EXPECT_EQ(level.things().removeEntity("rock"), 1u);
    EXPECT_EQ(level.things().removeEntity("rock"), 0u);
    EXPECT_EQ(level.things().findEntity("rock"), nullptr);
    EXPECT_THAT(namesIn(level.things()), ElementsAre("Rock000", "rock000", "rock1000", "rock999"));
}

// Each update walks the container by name and drops a killed entity there, updating the rest.
TEST_F(LevelTest, ContainerUpdateDropsDeadEntitiesAndDrivesTheOthersByName) {
    addThing("b");
    ThingEntity& a = addThing("a");
    addThing("c");
    const trelis::EntityRef<ThingEntity> keep(&a);
    a.kill();
    log.clear();

    level.update();
    EXPECT_THAT(log, ElementsAre("b.update", "c.update"));
    EXPECT_THAT(namesIn(level.things()), ElementsAre("b", "c"));
    EXPECT_EQ(a.refCount(), 1);
    EXPECT_EQ(a.container(), nullptr);
    EXPECT_FALSE(a.isActive());

    log.clear();
    level.things().deactivate();
    level.things().activate();
    EXPECT_THAT(log, ElementsAre("b.deactivate", "c.deactivate", "b.activate", "c.activate"));
}

// An update reaching much of a container walks its entries in name order as they are at that
// update: one added since the last walk is reached in its place, and one removed or dropped
// dead (and destroyed with it) is not reached again.
TEST_F(LevelTest, ContainerWalksTheEntriesAsTheyAreSinceItsLastWalk) {
    ThingEntity& b = addThing("b");
    addThing("c");
    addThing("d").kill();
    level.update();
    EXPECT_THAT(namesIn(level.things()), ElementsAre("b", "c"));
    const auto walk = [&] {
        log.clear();
        b.setLocal(b.local() * math::matrixTranslation(1, 0, 0));
        level.update();
        return log;
    };
    EXPECT_THAT(walk(), ElementsAre("b.update"));

    addThing("a");
    addThing("bb");
    EXPECT_THAT(walk(), ElementsAre("a.update", "b.update", "bb.update"));

    ASSERT_EQ(level.things().removeEntity("a"), 1u);
    EXPECT_THAT(walk(), ElementsAre("b.update"));
    EXPECT_THAT(namesIn(level.things()), ElementsAre("b", "bb", "c"));
}

// The list of entries a walk goes down is the container's entries by name as they are when it
// is asked for, dead ones too until an update drops them.
TEST_F(LevelTest, ContainerListsItsEntriesByNameAsTheyAreWhenAsked) {
    const auto listed = [&] {
        std::vector<std::string> names;
        for (const trelis::MeshEntity* entity : level.things().inNameOrder())
            names.push_back(entity->name());
        return names;
    };
    addThing("b");
    addThing("c");
    EXPECT_THAT(listed(), ElementsAre("b", "c"));

    addThing("a");
    EXPECT_THAT(listed(), ElementsAre("a", "b", "c"));
    ASSERT_EQ(level.things().removeEntity("b"), 1u);
    EXPECT_THAT(listed(), ElementsAre("a", "c"));
    level.things().findEntity("c")->kill();
    EXPECT_THAT(listed(), ElementsAre("a", "c"));
    level.update();
    EXPECT_THAT(listed(), ElementsAre("a"));
}

TEST_F(LevelTest, FindStaticFindsExactlyThatStatic) {
    const StaticEntity& road = addStatic(level, "road000", straightClass());
    addThing("crate000");
    EXPECT_EQ(level.findStatic("road000").get(), &road);
    EXPECT_EQ(level.findStatic("road000")->refCount(), 2);
    EXPECT_FALSE(level.findStatic("road00"));
    EXPECT_FALSE(level.findStatic("Road000"));
    EXPECT_FALSE(level.findStatic("crate000"));
}

// Statics update before things in the frame's update, so a thing is drawn on the place its
// static has in that same frame.
TEST_F(LevelTest, UpdateMovesThingsWithTheirStaticsInTheSameFrame) {
    StaticEntity& road = addStatic(level, "road000", straightClass());
    ThingEntity& thing = addThing("crate000");
    thing.setAttachedTo(&road);
    thing.setLocal(math::matrixTranslation(1, 0, 2));

    road.setLocal(math::matrixRotationY(1.5707963f) * math::matrixTranslation(10, 0, 0));
    level.update();
    EXPECT_LT(largestDifference(thing.world(), thing.local() * road.world()), 1e-6f);
    EXPECT_LT(largestDifference(thing.world(), math::matrixRotationY(1.5707963f) *
                                                   math::matrixTranslation(12, 0, -1)),
              1e-5f);
}

// The frame's update reaches only what changed since the last one: a thing is updated again
// when its static moves, and a hovered thing in the frame of its stamp and in the next, which
// takes the tint back. Each static of a link broken is updated again for its slot's tint.
TEST_F(LevelTest, UpdateReachesOnlyWhatChangedSinceTheLastOne) {
    StaticEntity& road = addStatic(level, "road000", straightClass());
    StaticEntity& next = addStatic(level, "road001", straightClass());
    trelis::TagSlot& end = *road.findTagSlot("end");
    trelis::TagSlot& start = *next.findTagSlot("start");
    ASSERT_TRUE(trelis::linkTags(end, start, linkCounter));
    ThingEntity& carried = addThing("a");
    carried.setAttachedTo(&road);
    ThingEntity& other = addThing("b");
    level.update();
    log.clear();

    level.update();
    EXPECT_THAT(log, IsEmpty());

    road.setLocal(math::matrixTranslation(5, 0, 0));
    level.update();
    EXPECT_THAT(log, ElementsAre("a.update"));
    EXPECT_LT(largestDifference(carried.world(), road.world()), 1e-6f);

    std::int32_t& frame = trelis::FrameClock::instance().frameNumber;
    log.clear();
    other.setHoverStamp(frame);
    level.update();
    EXPECT_EQ(other.vColor(), trelis::entityTint::hovered);
    ++frame;
    level.update();
    EXPECT_EQ(other.vColor(), trelis::entityTint::plain);
    level.update();
    EXPECT_THAT(log, ElementsAre("b.update", "b.update"));

    EXPECT_EQ(end.color, trelis::entityTint::linkedSlot);
    trelis::unlinkTag(end);
    level.update();
    EXPECT_EQ(end.color, trelis::entityTint::freeSlot);
    EXPECT_EQ(start.color, trelis::entityTint::freeSlot);
}

// Every link is reported once, from the static that comes first by name, whichever side linked
// it and however often the statics moved or were linked again since.
TEST_F(LevelTest, LinksAreReportedOnceFromTheStaticFirstByName) {
    const auto& straight = straightClass();
    StaticEntity& b = addStatic(level, "b", straight);
    StaticEntity& a = addStatic(level, "a", straight);
    StaticEntity& c = addStatic(level, "c", straight);
    addStatic(level, "d", straight);
    b.findTagSlot("end")->flips = {-1, 1, -1};
    ++linkCounter;
    trelis::linkTags(*b.findTagSlot("end"), *a.findTagSlot("end"), linkCounter);
    ++linkCounter;
    trelis::linkTags(*b.findTagSlot("start"), *c.findTagSlot("end"), linkCounter);
    for (int move = 0; move < 3; ++move) {
        a.setLocal(math::matrixTranslation(0, static_cast<float>(move), 0));
        ++linkCounter;
        trelis::propagateLinks(a, linkCounter);
    }
    // Linked again from the other side.
    trelis::unlinkTag(*c.findTagSlot("end"));
    ++linkCounter;
    trelis::linkTags(*c.findTagSlot("end"), *b.findTagSlot("start"), linkCounter);

    const std::array<float, 3> plain{1, 1, 1};
    EXPECT_THAT(linksOf(level), ElementsAre(LinkReport{"a", "b", "end", "end", plain, {-1, 1, -1}},
                                            LinkReport{"b", "c", "start", "end", plain, plain}));
}

// A link between two slots of one static is reported once, from its slot first in the class
// ("end" before "start" in the straight road); links of a static marked dead are not reported,
// as the next update drops it.
TEST_F(LevelTest, LinksWithinOneStaticOnceAndNoneOfADeadStatic) {
    const auto& straight = straightClass();
    StaticEntity& a = addStatic(level, "a", straight);
    StaticEntity& b = addStatic(level, "b", straight);
    StaticEntity& c = addStatic(level, "c", straight);
    ++linkCounter;
    trelis::linkTags(*a.findTagSlot("start"), *a.findTagSlot("end"), linkCounter);
    ++linkCounter;
    trelis::linkTags(*b.findTagSlot("end"), *c.findTagSlot("start"), linkCounter);
    const std::array<float, 3> plain{1, 1, 1};
    EXPECT_THAT(linksOf(level), ElementsAre(LinkReport{"a", "a", "end", "start", plain, plain},
                                            LinkReport{"b", "c", "end", "start", plain, plain}));
    c.kill();
    EXPECT_THAT(linksOf(level), ElementsAre(LinkReport{"a", "a", "end", "start", plain, plain}));
}

// Capturing needs no update first: the records hold the places the next update gives, to the
// bit, and leave out what it drops.
TEST_F(LevelTest, CaptureHoldsThePlacesTheNextUpdateGivesWithoutUpdating) {
    StaticEntity& road = addStatic(level, "road000", straightClass());
    StaticEntity& gone = addStatic(level, "road001", straightClass());
    ThingEntity& thing = addThing("crate000");
    thing.setAttachedTo(&road);
    level.update();
    road.setLocal(math::matrixRotationY(0.3f) * math::matrixTranslation(10, 0, 0.1f));
    thing.setLocal(math::matrixRotationY(0.7f) * math::matrixTranslation(1, 0.5f, 2));
    gone.kill();
    log.clear();

    const trelis::LevelRecords records = trelis::captureLevel(level);
    EXPECT_THAT(log, IsEmpty()) << "nothing was updated";
    level.update();
    ASSERT_EQ(records.statics.size(), 1u);
    EXPECT_EQ(records.statics[0].name, "road000");
    EXPECT_EQ(records.statics[0].matrix, trelis::levelMatrixOf(road.world()));
    ASSERT_EQ(records.things.size(), 1u);
    EXPECT_EQ(records.things[0].staticName, "road000");
    EXPECT_EQ(records.things[0].matrix, trelis::levelMatrixOf(thing.world()));
}
