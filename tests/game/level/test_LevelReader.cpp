/*
 * Checks what readLevel makes of a Lua level file: the static, thing and link records on success,
 * or an EScriptError that carries the file and the cause. A test takes a prepared fixture or
 * writes a script into a temporary folder, runs it and compares the outcome. Scripts that would
 * not end by themselves are stopped by tightened ScriptLimits or by a stop token, so those tests
 * depend on the limits they pass.
 */
#include "game/level/LevelReader.h"
#include "game/lua/EScriptError.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <stop_token>
#include <string>
#include <thread>

namespace trelis {
namespace {

using testsupport::TemporaryFolder;

using testing::ElementsAre;
using testing::HasSubstr;

// Gives the path, not the contents, because readLevel opens the file itself.
std::string fixture(const std::string& name) {
    return std::string(TAMBLO_FIXTURES_DIR) + "/LevelReader/" + name;
}

TEST(LevelReader, DefaultsForAbsentShortAndMistypedFields) {
    const LevelRecords read = readLevel(fixture("defaults.lua"));

    // Rotation values fill elements 0-2, 4-6 and 8-10, the position fills 12-14, and elements 3,
    // 7, 11 and 15 are fixed at 0, 0, 0 and 1.
    const LevelMatrix full{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 1, 2, 3, 1};
    const LevelMatrix shortRot{1, 2, 3, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 1};
    // Absent rotation gives zeros, not the identity, so such a record has a degenerate matrix.
    const LevelMatrix noRot{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_THAT(read.statics, ElementsAre(StaticRecord{"full", "wall", full, true},
                                          StaticRecord{"12", "", shortRot, true},
                                          StaticRecord{"", "", noRot, false}));
    LevelMatrix crate = levelIdentity;
    crate[12] = 4;
    crate[13] = 5;
    crate[14] = 6;
    EXPECT_THAT(read.things, ElementsAre(ThingRecord{"crate000", "crate", "full", crate},
                                         ThingRecord{"bare", "", "", noRot}));
    EXPECT_THAT(read.links, ElementsAre(LinkRecord{"full", "12", "a", "b", {1, -1, 1}, {-1, 1, 0}},
                                        LinkRecord{"", "", "", "", {0, 0, 0}, {0, 0, 0}}));
}

TEST(LevelReader, FlipCullIsTheNumberTruncatedTowardZero) {
    TemporaryFolder folder;
    // The two empty tables are needed: a level without one of its tables is an error, as the
    // things_missing case shows.
    const std::string path = folder.write("flips.lua", R"(
levelStatics = { {flipCull=0.9}, {flipCull=-0.9}, {flipCull=-1}, {flipCull=2}, {flipCull=0/0},
                 {flipCull=true} }
levelThings = {}
levelStaticLinks = {}
)");
    const LevelRecords read = readLevel(path);
    std::vector<bool> flips;
    for (const auto& s : read.statics)
        flips.push_back(s.flipCull);
    // 0.9 and -0.9 both truncate to 0 and give false, while -1 and 2 stay nonzero and give true.
    // NaN counts as false, and so does the boolean true, since it is not a number.
    EXPECT_THAT(flips, ElementsAre(false, false, true, true, false, false));
}

TEST(LevelReader, ReadsEachTableWhereverTheFilePutsIt) {
    const LevelRecords read = readLevel(fixture("reversed.lua"));
    // The sizes are asserted, not just expected, because the indexing below would run past the end
    // of a shorter vector.
    ASSERT_EQ(read.statics.size(), 2u);
    ASSERT_EQ(read.links.size(), 1u);
    ASSERT_EQ(read.things.size(), 2u);
    EXPECT_EQ(read.statics[1].name, "s2");
    EXPECT_EQ(read.links[0].e2name, "s2");
    EXPECT_EQ(read.things[1].name, "t2");
}

// One faulty script. The name becomes part of the test's name, so it must be unique and hold just
// letters, digits and underscores. The text is a std::string because one case contains a NUL byte.
// The cause is matched as a substring of the reported one.
struct BadLevel {
    const char* name;
    std::string text;
    const char* cause;
};

class LevelReaderBadFile : public testing::TestWithParam<BadLevel> {};

constexpr const char* validTables =
    "levelStatics = { { name='s' } }\nlevelThings = { { name='t' } }\n"
    "levelStaticLinks = { { e1name='s' } }\n";

TEST_P(LevelReaderBadFile, ReportsTheCause) {
    TemporaryFolder folder;
    const std::string path = folder.write("bad.lua", GetParam().text);
    try {
        // The limits are small enough for the endless loop and the growing table to fail quickly;
        // 2 << 20 is 2,097,152.
        static_cast<void>(readLevel(path, ScriptLimits{2'000'000, 2 << 20}));
        FAIL() << "no error";
    } catch (const EScriptError& error) {
        EXPECT_EQ(error.scriptFile(), path);
        EXPECT_THAT(error.cause(), HasSubstr(GetParam().cause));
    }
}

// Cases built on validTables break one thing after the tables are already good, which shows that a
// late failure still rejects the whole file. The os_execute case expects the global to be absent
// from the script's environment. The binary case passes its length of 6 because its prefix ends in
// a NUL, which would otherwise cut the string. The nesting case opens 300 tables to exceed the
// parser's depth limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelReaderBadFile,
    testing::Values(
        BadLevel{"syntax", std::string(validTables) + "levelThings = {\n", "line 5:"},
        BadLevel{"runtime", std::string(validTables) + "x = levelThings.a.b\n",
                 "line 4: attempt to index a nil value"},
        BadLevel{"statics_not_table", "levelStatics = 5\nlevelThings = {}\nlevelStaticLinks = {}\n",
                 "levelStatics is a number, not a table"},
        BadLevel{"things_missing", "levelStatics = {{name='s'}}\nlevelStaticLinks = {}\n",
                 "levelThings is missing"},
        BadLevel{"element_not_table", std::string(validTables) + "levelThings[2] = 'crate'\n",
                 "cannot read field 'name' of levelThings[2]: it is string, not a table"},
        BadLevel{"pos_of_link_element", std::string(validTables) + "levelStaticLinks[1] = true\n",
                 "levelStaticLinks[1]: it is boolean"},
        BadLevel{"endless", std::string(validTables) + "while 1 do end\n", "instruction budget"},
        BadLevel{"allocates",
                 std::string(validTables) + "local t = {}\nfor i = 1, 1e9 do t[i] = i end\n",
                 "memory limit"},
        BadLevel{"os_execute", std::string(validTables) + "os.execute('true')\n", "global 'os'"},
        BadLevel{"binary", std::string("\x1bLua\x54\x00", 6) + validTables, "binary chunk"},
        BadLevel{"nesting",
                 "levelStatics = " + std::string(300, '{') + std::string(300, '}') + "\n",
                 "overflow"}),
    [](const testing::TestParamInfo<BadLevel>& param) { return std::string(param.param.name); });

TEST(LevelReader, MissingFileIsReported) {
    TemporaryFolder folder;
    try {
        static_cast<void>(readLevel(folder.file("absent.lua")));
        FAIL() << "no error";
    } catch (const EScriptError& error) {
        // The whole message is compared here, which fixes its layout: the path, a colon and a
        // space, then the cause.
        EXPECT_EQ(std::string(error.what()),
                  folder.file("absent.lua") + ": cannot open file: No such file or directory");
    }
}

// A file with no end (a device) is never read whole: its run stops at the limits and says so.
TEST(LevelReader, AFileWithoutEndIsReportedNotReadWhole) {
    ScriptLimits limits;
    // A short time limit keeps this test from waiting for the default one.
    limits.cpuTimeFloor = std::chrono::milliseconds(100);
    try {
        static_cast<void>(readLevel("/dev/zero", limits));
        FAIL() << "no error";
    } catch (const EScriptError& error) {
        // Just the path prefix is checked, so the test does not depend on which limit ends the
        // run.
        EXPECT_NE(std::string(error.what()).find("/dev/zero: "), std::string::npos) << error.what();
    }
}

TEST(LevelReader, StopRequestedWhileRunningIsReported) {
    TemporaryFolder folder;
    const std::string path =
        folder.write("endless.lua", std::string(validTables) + "while 1 do end\n");
    std::stop_source cancel;
    // Declared after the stop source it refers to, so it is joined before that source is
    // destroyed, also when the test leaves early through FAIL.
    std::jthread canceller([&] {
        // The pause makes it likely that the script is already looping when the stop arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        cancel.request_stop();
    });
    ScriptLimits limits;
    // The budget and the time limit are raised out of reach, leaving the stop request as the one
    // thing that can end the loop in reasonable time.
    limits.instructionBudget = UINT64_MAX;
    limits.cpuTimeFloor = std::chrono::hours(1);
    try {
        static_cast<void>(readLevel(path, limits, cancel.get_token()));
        FAIL() << "no error";
    } catch (const EScriptError& error) {
        EXPECT_EQ(error.cause(), "stopped on request");
    }
}

} // namespace
} // namespace trelis
