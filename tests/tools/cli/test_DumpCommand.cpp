/*
 * Checks the dump command mostly by calling it in this process, comparing a fixture level with its
 * expected listing and looking at errors, usage and help. The last test starts the built
 * executable through a shell instead, so it also covers the program's own entry point. An
 * unreadable level gives status 1 here, while wrong usage gives 2.
 */
#include "CliRun.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace tamblo::cli {
namespace {

using testing::HasSubstr;
using testsupport::TemporaryFolder;

using clitest::Outcome;
using clitest::run;

const std::string fixtures = std::string(TAMBLO_FIXTURES_DIR) + "/DumpCommand/";

TEST(DumpCommand, PrintsEveryRecordInDeliveryOrder) {
    const Outcome result = run({"dump", fixtures + "level.lua"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, TemporaryFolder::read(fixtures + "level.txt"));
    EXPECT_EQ(result.err, "");
}

TEST(DumpCommand, UnreadableFilePrintsTheErrorAndFails) {
    TemporaryFolder folder;
    // The first two tables are well formed and only the third is a number, so the test shows that
    // an error at the end keeps even the earlier static 'a' from being printed.
    const std::string broken = folder.write(
        "broken.lua", "levelStatics = {{name='a'}}\nlevelStaticLinks = {}\nlevelThings = 3\n");
    struct Case {
        std::string path;
        std::string error;
    };
    for (const Case& c : {Case{folder.file("absent.lua"), "cannot open file"},
                          Case{broken, "levelThings is a number, not a table"}}) {
        const Outcome result = run({"dump", c.path});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "") << "nothing delivered";
        EXPECT_THAT(result.err, HasSubstr("tamblo-cli: " + c.path + ": "));
        EXPECT_THAT(result.err, HasSubstr(c.error));
    }
}

TEST(DumpCommand, WrongUsageExitsWithTwo) {
    // In turn: no subcommand, no level, one level too many, and a subcommand that does not exist.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"dump"}, {"dump", "a", "b"}, {"undo"}}) {
        const Outcome result = run(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_THAT(result.err, HasSubstr("usage: tamblo-cli"));
    }
}

TEST(DumpCommand, HelpDocumentsTheOutputForm) {
    EXPECT_THAT(run({"--help"}).out, HasSubstr("dump"));
    const Outcome result = run({"dump", "--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.out, HasSubstr("tamblo-cli dump [OPTIONS] LEVEL"));
    EXPECT_THAT(result.out, HasSubstr("static NAME class CLASS flipCull 0|1"));
    EXPECT_THAT(result.out, HasSubstr("link E1NAME tag TAG1NAME flips X Y Z to E2NAME"));
    EXPECT_THAT(result.out, HasSubstr("thing NAME class CLASS static STATICNAME"));
}

TEST(DumpCommand, ExecutableDumpsTheExampleLevel) {
    // Standard error is joined to the output, so a failure message from the program shows up in
    // the assertion text.
    const std::string command =
        std::string(TAMBLO_CLI_PATH) + " dump " + TAMBLO_SOURCE_DIR + "/examples/small.lua 2>&1";
    FILE* const pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // Reads until fread returns 0, so the output may be longer than the buffer: 9000 bytes are
    // appended as 4096, 4096 and 808.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    // pclose gives a wait status and not the exit code, so the code is taken out with WEXITSTATUS,
    // and only after WIFEXITED has shown a normal exit.
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_THAT(out, testing::StartsWith("static \"bridge000\" class \"bridge\" flipCull 0\n"));
    // The leading newline ties the match to the start of a line; the first record has none before
    // it, hence StartsWith above.
    EXPECT_THAT(out, HasSubstr("\nstatic \"road_curve90000\" class \"road_curve90\" flipCull 1\n"));
    EXPECT_THAT(out, HasSubstr("\nlink \"road_curve90000\" tag \"end\" flips 1 1 1 to "
                               "\"road_straight001\" tag \"start\" flips -1 1 1\n"));
    EXPECT_THAT(out,
                HasSubstr("\nthing \"crate000\" class \"crate\" static \"road_straight000\"\n"));
}

} // namespace
} // namespace tamblo::cli
