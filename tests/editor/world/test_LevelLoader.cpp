#include "WorldScene.h"

#include "editor/world/LevelChanges.h"
#include "editor/world/LevelFile.h"
#include "editor/world/LevelLoader.h"
#include "engine/console/EDXError.h"
#include "game/level/LevelReader.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

using testing::ElementsAre;
using testing::IsEmpty;
using trelis::Level;
using trelis::LevelMatrix;
using trelis::LevelRecords;
using trelis::matrixOf;

namespace {

const std::string sampleLevel = TAMBLO_SOURCE_DIR "/examples/medium.lua";

// The level's links as the level file lists them.
std::vector<trelis::LinkRecord> linksOf(Level& level) {
    return trelis::captureLevel(level).links;
}

std::vector<std::string> namesIn(const trelis::EntityContainer& container) {
    std::vector<std::string> names;
    for (const auto& [name, entity] : container.entries()) {
        names.push_back(name);
    }
    return names;
}

class LevelLoaderTest : public WorldScene {
protected:
    Level& level() { return trelis::GameDatabase::instance().level(); }

    // Loads the file into the database's level and runs one frame's update of it.
    void load(const std::string& path) {
        trelis::LevelChanges changes = changesOf(level());
        trelis::LevelLoader(changes, nameCounters).load(trelis::readLevel(path));
        level().update();
    }

    static LevelRecords read(const std::string& path) { return trelis::readLevel(path); }

    // Each loaded record sits where the file stores it (statics re-derived from their links
    // land there to the file's six digits) with its class, winding and static.
    void expectLevelHolds(const LevelRecords& records) {
        ASSERT_EQ(level().statics().entries().size(), records.statics.size());
        for (const auto& stored : records.statics) {
            const trelis::MeshEntity* s = level().statics().findEntity(stored.name);
            ASSERT_TRUE(s) << stored.name;
            EXPECT_EQ(s->meshClass().name(), stored.clazz);
            EXPECT_EQ(s->flipCull(), stored.flipCull) << stored.name;
            EXPECT_EQ(s->container(), &level().statics());
            EXPECT_TRUE(s->isActive());
            EXPECT_LT(largestDifference(s->world(), matrixOf(stored.matrix)), 1e-3f) << stored.name;
        }
        ASSERT_EQ(level().things().entries().size(), records.things.size());
        for (const auto& stored : records.things) {
            const trelis::MeshEntity* t = level().things().findEntity(stored.name);
            ASSERT_TRUE(t) << stored.name;
            EXPECT_EQ(t->meshClass().name(), stored.clazz);
            EXPECT_EQ(t->attachedTo(), level().findStatic(stored.staticName).get()) << stored.name;
            EXPECT_EQ(t->container(), &level().things());
            EXPECT_TRUE(t->isActive());
            EXPECT_LT(largestDifference(t->world(), matrixOf(stored.matrix)), 1e-3f) << stored.name;
        }
    }
};

} // namespace

TEST_F(LevelLoaderTest, LoadsTheSampleLevelWithTheBundledKit) {
    load(sampleLevel);
    EXPECT_THAT(errors(), IsEmpty());
    EXPECT_THAT(warnings(), IsEmpty());

    const LevelRecords records = read(sampleLevel);
    expectLevelHolds(records);
    EXPECT_EQ(linksOf(level()), records.links);
    EXPECT_EQ(linkCounter, static_cast<std::int32_t>(records.links.size()) - 1);
    // The loaded names are noted: new ones continue after them.
    EXPECT_EQ(nameCounters.newName("road_straight"), "road_straight028");
    EXPECT_EQ(nameCounters.newName("barrel"), "barrel005");
    EXPECT_EQ(nameCounters.newName("bridge"), "bridge001");
}

TEST_F(LevelLoaderTest, ASavedLevelReadsBackAsItWasLoaded) {
    load(sampleLevel);
    const testsupport::TemporaryFolder folder;
    const std::string path = folder.file("saved.lua");
    trelis::saveLevel(level(), path);

    const LevelRecords original = read(sampleLevel);
    const LevelRecords saved = read(path);
    ASSERT_EQ(saved.statics.size(), original.statics.size());
    for (std::size_t i = 0; i < saved.statics.size(); ++i) {
        EXPECT_EQ(saved.statics[i].name, original.statics[i].name);
        EXPECT_EQ(saved.statics[i].clazz, original.statics[i].clazz);
        EXPECT_EQ(saved.statics[i].flipCull, original.statics[i].flipCull);
        EXPECT_LT(largestDifference(matrixOf(saved.statics[i].matrix),
                                    matrixOf(original.statics[i].matrix)),
                  1e-3f)
            << saved.statics[i].name;
    }
    ASSERT_EQ(saved.things.size(), original.things.size());
    for (std::size_t i = 0; i < saved.things.size(); ++i) {
        EXPECT_EQ(saved.things[i].name, original.things[i].name);
        EXPECT_EQ(saved.things[i].clazz, original.things[i].clazz);
        EXPECT_EQ(saved.things[i].staticName, original.things[i].staticName);
        EXPECT_LT(largestDifference(matrixOf(saved.things[i].matrix),
                                    matrixOf(original.things[i].matrix)),
                  1e-3f)
            << saved.things[i].name;
    }
    EXPECT_EQ(saved.links, original.links);

    // Loaded again, the saved file gives the same level.
    trelis::GameDatabase::destroy();
    nameCounters = trelis::NameCounters();
    load(path);
    expectLevelHolds(original);
    EXPECT_EQ(linksOf(level()), original.links);
}

// Records that cannot be placed are left out whole, with a line for statics and things; links
// naming what does not exist, joining a static to itself or using a slot an earlier link holds
// are left out silently. Links re-place their second static, and things keep their stored
// world place on the static's new one.
TEST_F(LevelLoaderTest, LeavesOutWhatCannotBePlaced) {
    load(TAMBLO_FIXTURES_DIR "/LevelLoader/left-out.lua");
    EXPECT_THAT(
        warnings(),
        ElementsAre(
            "level: skipped static 'road_straight000': the name is taken",
            "level: skipped static 'tower000': no static class 'tower'",
            "level: skipped thing 'crate000': the name is taken",
            "level: skipped thing 'crate001': no static 'nowhere'",
            "level: skipped thing 'crate002': the matrix of static 'flat000' cannot be inverted",
            "level: skipped thing 'ghost000': no thing class 'ghost'"));
    EXPECT_THAT(namesIn(level().statics()),
                ElementsAre("flat000", "road_straight000", "road_straight001", "road_straight002",
                            "road_straight003"));
    EXPECT_THAT(namesIn(level().things()), ElementsAre("crate000"));

    const auto first = level().findStatic("road_straight000");
    EXPECT_EQ(first->world(), math::matrixIdentity());
    EXPECT_FALSE(first->flipCull());
    const auto second = level().findStatic("road_straight001");
    EXPECT_EQ(second->world(), math::matrixTranslation(0, 0, 8));
    const trelis::MeshEntity& crate = *level().things().findEntity("crate000");
    EXPECT_EQ(crate.attachedTo(), second.get());
    EXPECT_EQ(crate.world(), math::matrixTranslation(1, 0.5f, 12));

    // Absent flips read as 0, which is taken as the file writes it: -1. All three axes turned
    // over point the piece back the way it came and turn its winding over.
    const std::array<float, 3> plain{1, 1, 1};
    const std::array<float, 3> reversed{-1, -1, -1};
    EXPECT_EQ(linksOf(level()),
              (std::vector<trelis::LinkRecord>{
                  {"road_straight000", "road_straight001", "end", "start", plain, plain},
                  {"road_straight001", "road_straight003", "end", "start", plain, reversed},
              }));
    const auto last = level().findStatic("road_straight003");
    math::Matrix pointBack;
    pointBack(0, 0) = pointBack(1, 1) = pointBack(2, 2) = -1;
    pointBack.setRow3(3, {0, 0, 16});
    EXPECT_EQ(last->world(), pointBack);
    EXPECT_TRUE(last->flipCull());
    for (const char* name : {"road_straight002", "road_straight003"}) {
        const auto s = level().findStatic(name);
        for (const trelis::TagSlot& slot : s->tagSlots()) {
            if (slot.peer) {
                EXPECT_EQ(slot.peer->peer, &slot) << name;
            }
        }
    }
    EXPECT_EQ(level().findStatic("road_straight002")->findTagSlot("end")->peer, nullptr);
    EXPECT_EQ(level().findStatic("road_straight003")->findTagSlot("end")->peer, nullptr);
    EXPECT_EQ(nameCounters.newName("road_straight"), "road_straight004");
    EXPECT_EQ(nameCounters.newName("tower"), "tower000");
}

namespace {

// A game whose one static class draws with an effect that does not exist.
class BrokenKitTest : public WorldScene {
protected:
    BrokenKitTest() : WorldScene(TAMBLO_FIXTURES_DIR "/LevelLoader/broken-kit/data") {}
};

} // namespace

// The effect is loaded when the static is activated, and its failure passes out of the load; the
// static it was for is not left in the level, nor in the render list or the collision space.
TEST_F(BrokenKitTest, AStaticThatCannotBeActivatedIsNotLeftBehind) {
    Level& level = trelis::GameDatabase::instance().level();
    trelis::LevelChanges changes = changesOf(level);
    const LevelRecords records =
        trelis::readLevel(TAMBLO_FIXTURES_DIR "/LevelLoader/broken-kit/block.lua");
    EXPECT_THROW(trelis::LevelLoader(changes, nameCounters).load(records), trelis::EDXError);
    EXPECT_THAT(level.statics().entries(), IsEmpty());
    EXPECT_THAT(level.staticsRenderList().members(), IsEmpty());
    EXPECT_EQ(dSpaceGetNumGeoms(collision().space()), 0);
}
