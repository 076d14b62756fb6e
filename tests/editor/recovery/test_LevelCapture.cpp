/*
 * Compares a capture taken in slices with one taken in a single go. A capture is stepped until
 * step() returns true and is then emptied with take(); between steps the level may change. The
 * tests cover slice sizes from one record to more than the level has, records the game could not
 * build, an empty level and a removal halfway through.
 */
#include "editor/recovery/LevelCapture.h"

#include "editor/world/LevelChanges.h"
#include "editor/world/LevelFile.h"
#include "editor/world/LevelLoader.h"
#include "game/level/LevelReader.h"
#include "tests/editor/world/WorldScene.h"

#include <gtest/gtest.h>

namespace {

using trelis::LevelCapture;

class LevelCaptureTest : public WorldScene {
protected:
    trelis::Level& level() { return trelis::GameDatabase::instance().level(); }
    void load(const std::string& path) { load(trelis::readLevel(path)); }
    void load(const trelis::LevelRecords& records) {
        trelis::LevelChanges changes = changesOf(level());
        trelis::LevelLoader(changes, nameCounters).load(records);
        level().update();
    }
    // The whole capture in slices of size.
    trelis::LevelRecords sliced(std::size_t size) {
        LevelCapture capture(level());
        int slices = 0;
        // The step that finishes returns true and is not counted, so slices holds the unfinished
        // ones only.
        while (!capture.step(size))
            ++slices;
        // Keeps a capture from making many steps that take less than they may. For 20 entries in
        // slices of 7 the bound is 20 / 7 + 1 = 3 unfinished steps.
        EXPECT_LE(slices, static_cast<int>(level().statics().entries().size() +
                                           level().things().entries().size()) /
                                  static_cast<int>(size) +
                              1);
        return capture.take();
    }
};

TEST_F(LevelCaptureTest, SlicesOfAnySizeGiveTheLevelsRecordsInTheirOrder) {
    load(TAMBLO_SOURCE_DIR "/examples/medium.lua");
    const trelis::LevelRecords whole = trelis::captureLevel(level());
    ASSERT_GT(whole.statics.size(), 10u);
    ASSERT_FALSE(whole.links.empty());
    ASSERT_FALSE(whole.things.empty());
    // The sizes are a single record, a few, as many as there are statics, and more than the whole
    // level.
    for (const std::size_t size :
         {std::size_t{1}, std::size_t{7}, whole.statics.size(), std::size_t{100000}})
        EXPECT_TRUE(sliced(size) == whole) << "slices of " << size;
}

// Records the level keeps without building them (a class the game does not have) are captured
// too, each among the built ones by name, as saving places them: a recovered level loses none.
TEST_F(LevelCaptureTest, RecordsThatCouldNotBeBuiltAreCapturedInTheirPlaces) {
    trelis::LevelRecords records = trelis::readLevel(TAMBLO_SOURCE_DIR "/examples/medium.lua");
    const std::string middle = records.statics[records.statics.size() / 2].name;
    // The names aim at the front, the middle and the end of the name order. The middle one is
    // already used by another static, which tests a tie as well.
    for (const std::string& name : {std::string("a"), middle, std::string("zz")}) {
        records.statics.push_back({name, "tower", trelis::levelIdentity, true});
        records.things.push_back({name + "crate", "ghost", name, trelis::levelIdentity});
        records.links.push_back({name, name, "end", "start", {1, 1, 1}, {1, 1, 1}});
    }
    load(records);
    // Makes sure the added statics really were left unbuilt; otherwise the comparison below would
    // not test them.
    ASSERT_EQ(level().unbuilt().statics.size(), 3u);
    const trelis::LevelRecords whole = trelis::captureLevel(level());
    for (const std::size_t size : {std::size_t{1}, std::size_t{7}, std::size_t{100000}})
        EXPECT_TRUE(sliced(size) == whole) << "slices of " << size;
}

TEST_F(LevelCaptureTest, AnEmptyLevelIsDoneAtOnce) {
    LevelCapture capture(level());
    EXPECT_TRUE(capture.step(1));
    const trelis::LevelRecords records = capture.take();
    EXPECT_TRUE(records.statics.empty() && records.links.empty() && records.things.empty());
}

TEST_F(LevelCaptureTest, ASliceGoesOnAfterTheLastNameTakenWhateverChangedBefore) {
    load(TAMBLO_SOURCE_DIR "/examples/medium.lua");
    // A reference to the level's live entries: after the removal below its size is one smaller,
    // and that is the count the capture has to match.
    const auto& statics = level().statics().entries();
    const std::string first = statics.begin()->first;
    // A copy, because the entry it comes from is gone after the removal while the name is still
    // compared.
    const std::string second = std::next(statics.begin())->first;
    LevelCapture capture(level());
    ASSERT_FALSE(capture.step(1));
    // The first is taken; the second is removed before it was.
    trelis::LevelChanges changes = changesOf(level());
    ASSERT_TRUE(changes.removeStatic(second));
    while (!capture.step(5)) {
    }
    const trelis::LevelRecords records = capture.take();
    ASSERT_EQ(records.statics.size(), statics.size());
    EXPECT_EQ(records.statics[0].name, first);
    for (const auto& record : records.statics)
        EXPECT_NE(record.name, second);
}

} // namespace
