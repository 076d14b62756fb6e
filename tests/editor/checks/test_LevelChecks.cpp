#include "editor/checks/LevelChecks.h"

#include "game/level/LevelReader.h"
#include "game/lua/ScriptBundle.h"
#include "resource/CollisionMeshBundle.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using trelis::AssetKind;
using trelis::ProblemKind;

namespace {

// Fails the files it is given, loads every other.
class FailingAssets : public trelis::AssetProbe {
public:
    explicit FailingAssets(std::set<std::pair<AssetKind, std::string>> failing = {})
        : failing_(std::move(failing)) {}

    std::optional<std::string> failure(AssetKind kind, const std::string& file) override {
        asked.emplace_back(kind, file);
        if (failing_.count({kind, file})) {
            return "no such file '" + file + "'";
        }
        return std::nullopt;
    }

    std::vector<std::pair<AssetKind, std::string>> asked;

private:
    std::set<std::pair<AssetKind, std::string>> failing_;
};

// A problem as the cases name it: its kind, its records and their tags.
struct Seen {
    ProblemKind kind;
    std::vector<std::string> records;
    std::vector<std::string> tags;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    out << trelis::kindName(seen.kind);
    for (const auto& record : seen.records) {
        out << ' ' << record;
    }
    for (const auto& tag : seen.tags) {
        out << " #" << tag;
    }
    return out;
}

// The bundled kit's definitions.
class LevelChecks : public ::testing::Test {
protected:
    std::vector<trelis::Problem> check(const std::string& fixture, trelis::AssetProbe& assets) {
        const trelis::LevelRecords records =
            trelis::readLevel(TAMBLO_FIXTURES_DIR "/LevelChecks/" + fixture);
        return trelis::checkLevel(records, definitions, assets);
    }

    static std::vector<Seen> seen(const std::vector<trelis::Problem>& problems) {
        std::vector<Seen> result;
        for (const auto& problem : problems) {
            EXPECT_FALSE(problem.message.empty());
            EXPECT_EQ(problem.message.find('\n'), std::string::npos) << problem.message;
            EXPECT_TRUE(problem.tags.empty() || problem.tags.size() == problem.records.size());
            result.push_back({problem.kind, problem.records, problem.tags});
        }
        return result;
    }

    testsupport::ConsoleCapture console{"error", "warning"};
    trelis::ScriptBundle scripts{TAMBLO_SOURCE_DIR "/data/script/"};
    trelis::CollisionMeshBundle collisionMeshes{TAMBLO_SOURCE_DIR "/data/mesh/"};
    trelis::GameDefinitions definitions{scripts, collisionMeshes};
};

struct Case {
    const char* fixture;
    std::vector<Seen> expected;
};

} // namespace

TEST_F(LevelChecks, EachKindOfFaultIsFoundOnItsRecords) {
    const std::vector<Case> cases = {
        {"clean.lua", {}},
        {"duplicate-name.lua",
         {{ProblemKind::duplicateName, {"road000"}, {}},
          {ProblemKind::duplicateName, {"barrel000"}, {}}}},
        {"bad-matrix.lua",
         {{ProblemKind::badMatrix, {"flat000"}, {}},
          {ProblemKind::badMatrix, {"lost000"}, {}},
          {ProblemKind::badMatrix, {"barrel000"}, {}}}},
        {"unknown-class.lua",
         {{ProblemKind::unknownClass, {"boulder000"}, {}},
          {ProblemKind::unknownClass, {"ghost000"}, {}},
          {ProblemKind::unknownClass, {"road_straight000"}, {}}}},
        {"missing-static.lua", {{ProblemKind::missingStatic, {"barrel000", "road009"}, {}}}},
        {"links.lua",
         {{ProblemKind::linkMissingStatic, {"road001", "road009"}, {"end", "start"}},
          {ProblemKind::linkMissingTag, {"road001", "road002"}, {"end", "middle"}},
          {ProblemKind::selfLink, {"road002"}, {"end"}},
          {ProblemKind::tagLinkedTwice, {"road001", "road000"}, {"start", "end"}}}},
        // a1 lies 1 off, b1 is turned, c1 winds the other way; d1, mirrored by its flips and
        // off by less than the rounding of a save, is where its link puts it.
        {"misplaced-link.lua",
         {{ProblemKind::misplacedLink, {"a1", "a0"}, {"start", "end"}},
          {ProblemKind::misplacedLink, {"b1", "b0"}, {"start", "end"}},
          {ProblemKind::misplacedLink, {"c1", "c0"}, {"start", "end"}}}},
        // road001 starts where road000 ends; road002 is turned round, so its end meets
        // road001's end head on; road003's end lies on road000's end but across it.
        {"open-joint.lua",
         {{ProblemKind::openJoint, {"road000", "road001"}, {"end", "start"}},
          {ProblemKind::openJoint, {"road001", "road002"}, {"end", "end"}}}},
    };
    for (const Case& c : cases) {
        FailingAssets assets;
        EXPECT_EQ(seen(check(c.fixture, assets)), c.expected) << c.fixture;
    }
    EXPECT_TRUE(console.linesOf("error").empty());
}

TEST_F(LevelChecks, AClassWhoseFilesDoNotLoadIsReportedOnceWithEveryRecordOfIt) {
    FailingAssets assets({{AssetKind::texture, "road.png"}, {AssetKind::mesh, "barrel.x"}});
    const auto problems = check("clean.lua", assets);
    EXPECT_EQ(seen(problems),
              (std::vector<Seen>{{ProblemKind::assetNotLoadable, {"road000", "road001"}, {}},
                                 {ProblemKind::assetNotLoadable, {"barrel000"}, {}}}));
    EXPECT_EQ(problems[0].message,
              "static class 'road_straight' of 'road000' and 1 more: its texture does not load: "
              "no such file 'road.png'");
    EXPECT_EQ(problems[0].severity, trelis::Severity::error);
    // Each file of a class in use once: the mesh, each part's texture and effect (the
    // straight road collides as boxes, so it has no collision mesh of its own).
    const std::vector<std::pair<AssetKind, std::string>> straight = {
        {AssetKind::mesh, "road_straight.x"},
        {AssetKind::texture, "road.png"},
        {AssetKind::effect, "lit.fx"},
        {AssetKind::texture, "kerb.png"},
        {AssetKind::texture, "concrete.png"}};
    ASSERT_GE(assets.asked.size(), straight.size());
    EXPECT_EQ(std::vector(assets.asked.begin(), assets.asked.begin() + 5), straight);
}

TEST_F(LevelChecks, TheExamplesAreClean) {
    for (const char* example : {"small.lua", "medium.lua"}) {
        FailingAssets assets;
        const trelis::LevelRecords records =
            trelis::readLevel(std::string(TAMBLO_SOURCE_DIR "/examples/") + example);
        EXPECT_EQ(seen(trelis::checkLevel(records, definitions, assets)), std::vector<Seen>{})
            << example;
    }
}
