/*
 * Runs the diff command on pairs of fixture levels and checks its text, its JSON and its exit
 * status: 0 when the levels match, 1 when they differ, 2 when a file or an argument is missing.
 * The text and JSON tests share after.txt, so a change to the fixtures has to keep both in step.
 */
#include "CliRun.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using clitest::Outcome;
using clitest::run;
using testing::HasSubstr;
using testsupport::TemporaryFolder;

const std::string fixtures = TAMBLO_FIXTURES_DIR "/DiffCommand/";

TEST(DiffCommand, PrintsWhatTurnsOneLevelIntoTheOther) {
    const Outcome result = run({"diff", fixtures + "before.lua", fixtures + "after.lua"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.out, TemporaryFolder::read(fixtures + "after.txt"));
    EXPECT_EQ(result.err, "");
}

TEST(DiffCommand, RecordOrderRoundingAndTheSideALinkIsWrittenFromAreNoDifference) {
    const Outcome result = run({"diff", fixtures + "before.lua", fixtures + "same.lua"});
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(result.out, "");
}

TEST(DiffCommand, JsonHasOneObjectPerChange) {
    const Outcome result =
        run({"diff", fixtures + "before.lua", fixtures + "after.lua", "--format", "json"});
    EXPECT_EQ(result.status, 1);
    const auto changes = nlohmann::json::parse(result.out);
    const std::string text = TemporaryFolder::read(fixtures + "after.txt");
    // One line of text stands for one change. The assertion also stops the test before changes[0]
    // is read from an array of the wrong size.
    ASSERT_EQ(changes.size(), static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    // The details are an array, here with a single entry, and this change must come first in the
    // output.
    EXPECT_EQ(changes[0], nlohmann::json({{"change", "changed"},
                                          {"kind", "static"},
                                          {"name", "class000"},
                                          {"details", {"class 'road_straight' -> 'road_start'"}}}));
}

TEST(DiffCommand, AFileThatCannotBeReadExitsWithTwo) {
    TemporaryFolder folder;
    const Outcome result = run({"diff", fixtures + "before.lua", folder.file("absent.lua")});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr("absent.lua"));
    // With only one level given, the command line itself is wrong, which gives the same status.
    EXPECT_EQ(run({"diff", fixtures + "before.lua"}).status, 2);
}

} // namespace
