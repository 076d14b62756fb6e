/*
 * Loads levels and saves them again through the resave command. It checks that saved examples come
 * back unchanged, that a static away from its link is moved to fit, and that a failed run leaves
 * no file.
 */
#include "CliRun.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using clitest::kitData;
using clitest::Outcome;
using clitest::run;
using testing::HasSubstr;
using testsupport::TemporaryFolder;

TEST(ResaveCommand, ALevelTheEditorSavedComesOutByteForByteTheSame) {
    TemporaryFolder folder;
    for (const char* example : {"small.lua", "medium.lua"}) {
        const std::string in = TAMBLO_SOURCE_DIR "/examples/" + std::string(example);
        const std::string out = folder.file(example);
        const Outcome result = run({"resave", in, out, "--data", kitData});
        // Asserted, so the files are compared only after a successful save.
        ASSERT_EQ(result.status, 0) << example << ": " << result.err;
        EXPECT_EQ(TemporaryFolder::read(out), TemporaryFolder::read(in)) << example;
    }
}

TEST(ResaveCommand, AStaticOffItsLinkIsSavedWhereTheLinkPutsIt) {
    TemporaryFolder folder;
    const std::string out = folder.file("resaved.lua");
    // The input has a static that is not where its link puts it, and saving must still succeed.
    ASSERT_EQ(run({"resave", TAMBLO_FIXTURES_DIR "/LevelChecks/misplaced-link.lua", out, "--data",
                   kitData})
                  .status,
              0);
    // Checked again, the resaved level has nothing left to say about its links.
    const Outcome check = run({"check", out, "--data", kitData});
    // Status 0 means no problems of any kind, so this fails on a warning as well.
    EXPECT_EQ(check.status, 0) << check.out;
}

TEST(ResaveCommand, UnreadableInputExitsWithTwoAndWritesNothing) {
    TemporaryFolder folder;
    const Outcome result =
        run({"resave", folder.file("absent.lua"), folder.file("out.lua"), "--data", kitData});
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("absent.lua"));
    EXPECT_TRUE(folder.entries().empty());
    // Leaving out the output path is wrong usage, with the same status.
    EXPECT_EQ(run({"resave", folder.file("a.lua")}).status, 2);
}

} // namespace
