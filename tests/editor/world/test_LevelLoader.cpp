#include "WorldScene.h"

#include "editor/world/LevelChanges.h"
#include "editor/world/LevelFile.h"
#include "editor/world/LevelLoader.h"
#include "editor/world/LinkPlacement.h"
#include "engine/console/EDXError.h"
#include "game/level/LevelReader.h"
#include "game/level/LevelWriter.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <unistd.h>

using testing::ElementsAre;
using testing::IsEmpty;
using trelis::Level;
using trelis::LevelMatrix;
using trelis::LevelRecords;
using trelis::matrixOf;

namespace {

const std::string sampleLevel = TAMBLO_SOURCE_DIR "/examples/medium.lua";

// The links of the level's statics, as the level file lists them.
std::vector<trelis::LinkRecord> linksOf(const Level& level) {
    std::vector<trelis::LinkRecord> links;
    level.forEachLink([&links](const std::string& staticA, const std::string& staticB,
                               const std::string& tagA, const std::string& tagB,
                               const std::array<float, 3>& flipsA,
                               const std::array<float, 3>& flipsB) {
        links.push_back({staticA, staticB, tagA, tagB, flipsA, flipsB});
    });
    return links;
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

// Each link group is aligned in one pass after all links are joined. That ends where re-deriving
// each group link by link as the file lists them does (each link a pass from both its statics):
// on the examples, whose placements follow their links, and on a level whose placements do not,
// with links listed out of chain order and a ring.
TEST_F(LevelLoaderTest, AligningEachGroupOnceEndsWhereAligningLinkByLinkDoes) {
    using Placements = std::map<std::string, std::pair<math::Matrix, bool>>;
    const auto placements = [this] {
        level().update();
        Placements placed;
        for (const auto& [name, entity] : level().statics().entries()) {
            placed[name] = {entity->world(), entity->flipCull()};
        }
        return placed;
    };
    for (const std::string& path :
         {sampleLevel, std::string(TAMBLO_SOURCE_DIR "/examples/small.lua"),
          std::string(TAMBLO_FIXTURES_DIR "/LevelLoader/misplaced.lua")}) {
        SCOPED_TRACE(path);
        const LevelRecords records = read(path);
        {
            trelis::LevelChanges changes = changesOf(level());
            for (const auto& s : records.statics) {
                ASSERT_TRUE(changes.addStatic(s.name, s.clazz, matrixOf(s.matrix), s.flipCull));
            }
            for (const auto& link : records.links) {
                if (changes.link(link)) {
                    ASSERT_TRUE(changes.propagateFrom(link.e1name));
                    ASSERT_TRUE(changes.propagateFrom(link.e2name));
                }
            }
        }
        const Placements linkByLink = placements();
        const std::vector<trelis::LinkRecord> links = linksOf(level());
        const std::int32_t passes = linkCounter;
        trelis::GameDatabase::destroy();
        linkCounter = -1;
        load(path);
        const Placements once = placements();
        ASSERT_EQ(once.size(), linkByLink.size());
        for (const auto& [name, placed] : linkByLink) {
            SCOPED_TRACE(name);
            EXPECT_LT(largestDifference(once.at(name).first, placed.first), 1e-3f);
            EXPECT_EQ(once.at(name).second, placed.second);
        }
        EXPECT_EQ(linksOf(level()), links);
        EXPECT_EQ(linkCounter, passes);
        trelis::GameDatabase::destroy();
        linkCounter = -1;
    }
}

// Where the stored placements do not follow the links, each group's anchor keeps its stored
// place and the rest of the group is aligned from it: the first static of the group's first
// link, or where a link joins two groups, its first static's group's anchor. Along a chain
// whose links came in any order, every static then sits where its link puts it.
TEST_F(LevelLoaderTest, AGroupIsAlignedFromItsAnchor) {
    const LevelRecords records = read(TAMBLO_FIXTURES_DIR "/LevelLoader/misplaced.lua");
    load(TAMBLO_FIXTURES_DIR "/LevelLoader/misplaced.lua");
    const auto stored = [&records](const std::string& name) {
        return matrixOf(
            std::find_if(records.statics.begin(), records.statics.end(), [&name](const auto& s) {
                return s.name == name;
            })->matrix);
    };
    for (const std::string name : {"s0", "c0", "lone"}) {
        SCOPED_TRACE(name);
        EXPECT_LT(largestDifference(level().findStatic(name)->world(), stored(name)), 1e-5f);
    }
    const auto worldOf = [this](const std::string& name) {
        return level().findStatic(name)->world();
    };
    // Each end holds the next piece's start: s0's mirrored in x, s1's with s2 turned about y.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"s0", "s1"}, {"s1", "s2"}, {"s2", "s3"}}) {
        SCOPED_TRACE(from + " - " + to);
        const trelis::TagSlot* a = level().findStatic(from)->findTagSlot("end");
        ASSERT_TRUE(a->peer);
        EXPECT_EQ(a->peer->owner, level().findStatic(to).get());
        const auto placed =
            trelis::linkPlacement(a->tag->matrix, worldOf(from), level().findStatic(from)->dwCull(),
                                  {a->flips[0], a->flips[1], a->flips[2]}, a->peer->tag->matrix,
                                  {a->peer->flips[0], a->peer->flips[1], a->peer->flips[2]});
        ASSERT_TRUE(placed);
        EXPECT_LT(largestDifference(worldOf(to), placed->world), 1e-4f);
        EXPECT_EQ(level().findStatic(to)->dwCull(), placed->cullMode);
    }
    EXPECT_EQ(linksOf(level()).size(), 7u) << "the link within one static is left out";
}

// Records that cannot be built are kept as read, each with its cause on "warning" and in what
// the load returns; saving writes them back unchanged in their places. Links re-place their
// second static, and things keep their stored world place on the static's new one.
TEST_F(LevelLoaderTest, KeepsWhatCannotBeBuiltAndSavesItBack) {
    const std::string path = TAMBLO_FIXTURES_DIR "/LevelLoader/left-out.lua";
    trelis::LevelChanges changes = changesOf(level());
    const std::vector<std::string> problems =
        trelis::LevelLoader(changes, nameCounters).load(trelis::readLevel(path));
    level().update();
    EXPECT_THAT(
        problems,
        ElementsAre("static 'road_straight000': the name is taken",
                    "static 'tower000': no static class 'tower'",
                    "link of 'road_straight003' to 'road_straight001': tag 'start' of "
                    "'road_straight001' is linked already",
                    "link of 'road_straight002' to 'road_straight002': it links a static to itself",
                    "link of 'road_straight002' to 'nosuch': no static 'nosuch'",
                    "link of 'road_straight002' to 'road_straight003': no tag 'middle' on "
                    "'road_straight002'",
                    "thing 'crate000': the name is taken", "thing 'crate001': no static 'nowhere'",
                    "thing 'crate002': the matrix of static 'flat000' cannot be inverted",
                    "thing 'ghost000': no thing class 'ghost'"));
    ASSERT_EQ(warnings().size(), problems.size());
    EXPECT_EQ(warnings()[1], "level: not built: " + problems[1]);

    // Saved, every record of the file is there again; the unbuilt ones as they were read,
    // each after the built records of its name.
    const LevelRecords read = trelis::readLevel(path);
    const LevelRecords saved = trelis::captureLevel(level());
    const auto staticNames = [](const LevelRecords& r) {
        std::vector<std::string> names;
        for (const auto& s : r.statics)
            names.push_back(s.name + (s.flipCull ? "*" : ""));
        return names;
    };
    EXPECT_THAT(staticNames(saved),
                ElementsAre("flat000", "road_straight000", "road_straight000*", "road_straight001",
                            "road_straight002", "road_straight003*", "tower000"));
    EXPECT_EQ(saved.statics[2], read.statics[1]);
    EXPECT_EQ(saved.statics[6], read.statics[6]);
    ASSERT_EQ(saved.links.size(), read.links.size());
    ASSERT_EQ(saved.things.size(), read.things.size());
    for (const auto& kept : level().unbuilt().things)
        EXPECT_NE(std::find(saved.things.begin(), saved.things.end(), kept), saved.things.end())
            << kept.name;
    for (const auto& kept : level().unbuilt().links)
        EXPECT_NE(std::find(saved.links.begin(), saved.links.end(), kept), saved.links.end())
            << kept.e2name;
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
    EXPECT_EQ(nameCounters.newName("tower"), "tower001");
}

namespace {

// The bundled kit without the effect most parts are drawn with and without the straight road's
// mesh, in a folder of its own: its "work" folder is the working directory.
std::string brokenKit() {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("tamblo-" + std::to_string(::getpid()) + "-broken-kit");
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "work");
    std::filesystem::copy(TAMBLO_SOURCE_DIR "/data", root / "data",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(root / "data/fx/lit.fx");
    std::filesystem::remove(root / "data/mesh/road_straight.x");
    return (root / "work").string();
}

class BrokenKitTest : public WorldScene {
protected:
    BrokenKitTest() : WorldScene(brokenKit()) {}
    ~BrokenKitTest() override {
        std::filesystem::current_path(TAMBLO_SOURCE_DIR);
        std::filesystem::remove_all(std::filesystem::path(workingDirectory_).parent_path());
    }

private:
    std::string workingDirectory_ = std::filesystem::current_path().string();
};

// Records as the level file writes them.
const std::string unknownClass = "{ name='tower000', clazz='tower', pos={1.5,2,-3}, flipCull=1,\n"
                                 "\trot={0,0,1,0,1,0,-1,0,0} }";
const std::string onMissingStatic =
    "{ name='crate900', clazz='crate', static='nowhere', pos={0.25,0,4},\n"
    "\trot={1,0,0,0,1,0,0,0,1} }";
const std::string toUnknownClass = "{ e1name='wall005', e2name='tower000', tag1name='end', "
                                   "tag2name='start', flips1={1,1,1}, flips2={1,-1,1} }";

} // namespace

// medium.lua with a static of an unknown class, a thing on a missing static and a link to the
// static that cannot be built, opened without the effect its roads are drawn with and without
// the straight road's mesh: everything whose class exists is built (drawn as far as it can be),
// what could not be built is listed, and the saved file holds every record of the original, the
// unbuilt ones byte for byte.
TEST_F(BrokenKitTest, OpeningDropsNoRecordAndSavingWritesTheUnbuiltOnesBack) {
    const testsupport::TemporaryFolder folder;
    const std::string original = folder.write(
        "broken.lua", testsupport::TemporaryFolder::read(sampleLevel) +
                          "levelStatics[#levelStatics + 1] = " + unknownClass + "\n" +
                          "levelThings[#levelThings + 1] = " + onMissingStatic + "\n" +
                          "levelStaticLinks[#levelStaticLinks + 1] = " + toUnknownClass + "\n");
    Level& level = trelis::GameDatabase::instance().level();
    trelis::LevelChanges changes = changesOf(level);
    const LevelRecords read = trelis::readLevel(original);
    const std::vector<std::string> problems = trelis::LevelLoader(changes, nameCounters).load(read);

    EXPECT_EQ(level.statics().entries().size() + 1, read.statics.size());
    EXPECT_EQ(level.things().entries().size() + 1, read.things.size());
    EXPECT_THAT(problems, testing::Contains("static 'tower000': no static class 'tower'"));
    EXPECT_THAT(problems, testing::Contains("thing 'crate900': no static 'nowhere'"));
    EXPECT_THAT(problems,
                testing::Contains("link of 'wall005' to 'tower000': no static 'tower000'"));
    EXPECT_THAT(problems, testing::Contains(testing::StartsWith(
                              "static 'road_straight000': drawn without a part: ")));
    ASSERT_GT(problems.size(), 8u);
    const std::string told = trelis::LevelLoader::summary("broken.lua", problems);
    EXPECT_THAT(told, testing::StartsWith(std::to_string(problems.size()) +
                                          " records of broken.lua could not be built"));
    EXPECT_THAT(told, testing::HasSubstr("\n" + problems[7] + "\n... and " +
                                         std::to_string(problems.size() - 8) + " more"));
    const trelis::MeshEntity* road = level.statics().findEntity("road_straight000");
    ASSERT_NE(road, nullptr);
    EXPECT_TRUE(road->isActive());
    EXPECT_FALSE(road->drawingFailures().empty());

    const std::string savedPath = folder.file("saved.lua");
    trelis::saveLevel(level, savedPath);
    const std::string savedText = testsupport::TemporaryFolder::read(savedPath);
    for (const std::string& unbuilt : {unknownClass, onMissingStatic, toUnknownClass})
        EXPECT_NE(savedText.find("\n" + unbuilt + ",\n"), std::string::npos) << unbuilt;
    const LevelRecords saved = trelis::readLevel(savedPath);
    ASSERT_EQ(saved.statics.size(), read.statics.size());
    ASSERT_EQ(saved.things.size(), read.things.size());
    ASSERT_EQ(saved.links.size(), read.links.size());
    for (const auto& link : read.links)
        EXPECT_NE(std::find(saved.links.begin(), saved.links.end(), link), saved.links.end())
            << link.e1name << " - " << link.e2name;
    for (const auto& s : read.statics) {
        const auto found = std::find_if(saved.statics.begin(), saved.statics.end(),
                                        [&](const auto& other) { return other.name == s.name; });
        ASSERT_NE(found, saved.statics.end()) << s.name;
        EXPECT_EQ(found->clazz, s.clazz);
        EXPECT_EQ(found->flipCull, s.flipCull) << s.name;
        EXPECT_LT(largestDifference(matrixOf(found->matrix), matrixOf(s.matrix)), 1e-3f) << s.name;
    }
    for (const auto& t : read.things) {
        const auto found = std::find_if(saved.things.begin(), saved.things.end(),
                                        [&](const auto& other) { return other.name == t.name; });
        ASSERT_NE(found, saved.things.end()) << t.name;
        EXPECT_EQ(found->staticName, t.staticName);
        EXPECT_LT(largestDifference(matrixOf(found->matrix), matrixOf(t.matrix)), 1e-3f) << t.name;
    }
}

// A level large enough to be saved in several runs of names, with records that cannot be built
// at names all along: saved as text and captured as records alike, every record once, each
// table in name order with the kept records after the built ones of their names.
TEST_F(LevelLoaderTest, ALargeLevelSavesInNameOrderWithItsKeptRecords) {
    LevelRecords records;
    constexpr int pieces = 4400;
    const auto pieceName = [](int i) {
        char name[32];
        std::snprintf(name, sizeof name, "road_straight%04d", i);
        return std::string(name);
    };
    for (int i = 0; i < pieces; ++i) {
        LevelMatrix at = trelis::levelIdentity;
        at[12] = static_cast<float>(i / 10) * 40;
        at[14] = static_cast<float>(i % 10) * 8;
        records.statics.push_back({pieceName(i), "road_straight", at, false});
        if (i % 10 != 0)
            records.links.push_back(
                {pieceName(i - 1), pieceName(i), "end", "start", {1, 1, 1}, {1, 1, 1}});
        if (i % 4 == 0)
            records.things.push_back({"crate" + pieceName(i), "crate", pieceName(i), at});
    }
    for (const int i : {0, 1100, 2200, 2201, 3300, pieces - 1}) {
        records.statics.push_back({pieceName(i), "tower", trelis::levelIdentity, true});
        records.statics.push_back({pieceName(i) + "x", "tower", trelis::levelIdentity, true});
        records.things.push_back({"crate" + pieceName(i), "ghost", pieceName(i), {}});
        records.links.push_back({pieceName(i), pieceName(i), "end", "start", {1, 1, 1}, {1, 1, 1}});
    }
    records.statics.push_back({"a", "tower", trelis::levelIdentity, true});
    records.statics.push_back({"zz", "tower", trelis::levelIdentity, true});
    trelis::LevelChanges changes = changesOf(level());
    trelis::LevelLoader(changes, nameCounters).load(records);
    ASSERT_EQ(level().unbuilt().statics.size(), 14u);

    const LevelRecords captured = trelis::captureLevel(level());
    EXPECT_EQ(captured.statics.size(), records.statics.size());
    EXPECT_EQ(captured.things.size(), records.things.size());
    EXPECT_EQ(captured.links.size(), records.links.size());
    const auto inOrder = [](const auto& table, const auto& name, const auto& kept) {
        for (std::size_t i = 1; i < table.size(); ++i) {
            const bool ordered = name(table[i - 1]) < name(table[i]) ||
                                 (name(table[i - 1]) == name(table[i]) && kept(table[i]));
            if (!ordered)
                return testing::AssertionFailure() << name(table[i - 1]) << ", " << name(table[i]);
        }
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(inOrder(
        captured.statics, [](const auto& s) { return s.name; },
        [](const auto& s) { return s.clazz == "tower"; }));
    EXPECT_TRUE(inOrder(
        captured.things, [](const auto& t) { return t.name; },
        [](const auto& t) { return t.clazz == "ghost"; }));
    EXPECT_TRUE(inOrder(
        captured.links, [](const auto& l) { return l.e1name; },
        [](const auto& l) { return l.e1name == l.e2name; }));

    testsupport::TemporaryFolder folder;
    trelis::saveLevel(level(), folder.file("saved.lua"));
    trelis::writeLevel(folder.file("written.lua"), captured);
    EXPECT_TRUE(testsupport::TemporaryFolder::read(folder.file("saved.lua")) ==
                testsupport::TemporaryFolder::read(folder.file("written.lua")));
}
