/*
 * Runs the check command in this process and compares its exit status and output with fixture
 * files and literal text. Status 0 stands for no problems, 1 for problems found and 2 for a level,
 * data folder or command line that cannot be used. Most tests use the bundled game data; one
 * builds a data folder of links to mix fixture definitions with the kit's files.
 */
#include "CliRun.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using clitest::kitData;
using clitest::Outcome;
using clitest::run;
using testing::HasSubstr;
using testsupport::TemporaryFolder;

const std::string fixtures = TAMBLO_FIXTURES_DIR "/CheckCommand";

TEST(CheckCommand, PrintsOneProblemALineAndFails) {
    // Run from the fixtures folder with a bare file name, so the expected lines start with
    // "problems.lua" and not with a path that differs between machines.
    const Outcome result = run({"check", "problems.lua", "--data", kitData}, fixtures);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.out, TemporaryFolder::read(fixtures + "/problems.txt"));
}

TEST(CheckCommand, JsonListsKindSeverityRecordsTagsAndMessage) {
    const Outcome result =
        run({"check", "problems.lua", "--format", "json", "--data", kitData}, fixtures);
    EXPECT_EQ(result.status, 1) << result.err;
    const auto problems = nlohmann::json::parse(result.out);
    ASSERT_TRUE(problems.is_array());
    const auto text = run({"check", "problems.lua", "--data", kitData}, fixtures).out;
    // The text form has one line per problem, so its newlines give the expected array size without
    // a fixed number here.
    EXPECT_EQ(problems.size(),
              static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    // The fixture has to keep its open joint as the last problem reported.
    const auto& joint = problems.back();
    EXPECT_EQ(joint["kind"], "open-joint");
    EXPECT_EQ(joint["severity"], "warning");
    EXPECT_EQ(joint["records"], nlohmann::json({"road001", "road002"}));
    EXPECT_EQ(joint["tags"], nlohmann::json({"end", "start"}));
    EXPECT_THAT(joint["message"].get<std::string>(), HasSubstr("meet but are not linked"));
}

TEST(CheckCommand, TheExamplesAreClean) {
    for (const char* example : {"small.lua", "medium.lua"}) {
        const Outcome result = run(
            {"check", TAMBLO_SOURCE_DIR "/examples/" + std::string(example), "--data", kitData});
        EXPECT_EQ(result.status, 0) << example << "\n" << result.out << result.err;
        EXPECT_EQ(result.out, "") << example;
    }
}

TEST(CheckCommand, FilesThatDoNotLoadThroughTheEngineAreProblems) {
    // The fixture's definitions over the kit's files, one class of them missing its files.
    TemporaryFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directories(data);
    std::filesystem::create_directory_symlink(fixtures + "/script", data / "script");
    for (const char* files : {"fx", "mesh", "tex"}) {
        std::filesystem::create_directory_symlink(kitData + "/" + files, data / files);
    }
    // No working directory is given, so the level is named by its full path, and the expected
    // lines start with that path.
    const Outcome result = run({"check", fixtures + "/assets.lua", "--data", data.string()});
    EXPECT_EQ(result.status, 1) << result.err;
    const std::string start =
        fixtures + "/assets.lua: error asset-not-loadable: static class 'broken' of 'broken000': ";
    // The same missing mesh is expected twice, once as the class's mesh and once as its collision
    // mesh, with the texture between them.
    EXPECT_EQ(result.out,
              start + "its mesh does not load: failed to load mesh 'broken.x'\n" + start +
                  "its texture does not load: failed to load texture 'nothing.png'\n" + start +
                  "its collision mesh does not load: failed to load mesh 'broken.x'\n");
}

TEST(CheckCommand, ALevelOrDataThatCannotBeReadExitsWithTwo) {
    TemporaryFolder folder;
    // The table is never closed, so this file exists but does not parse, while absent.lua cannot
    // be opened at all.
    const std::string broken = folder.write("broken.lua", "levelStatics = {\n");
    for (const std::string& level : {folder.file("absent.lua"), broken}) {
        const Outcome result = run({"check", level, "--data", kitData});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_THAT(result.err, HasSubstr("tamblo-cli: " + level + ": "));
    }
    // The level here is a good one and the data folder is empty, so the failure can only come from
    // the data.
    const Outcome noData =
        run({"check", TAMBLO_SOURCE_DIR "/examples/small.lua", "--data", folder.base()});
    EXPECT_EQ(noData.status, 2);
    EXPECT_THAT(noData.err, HasSubstr("no game data in"));
}

TEST(CheckCommand, HelpNamesEveryKindAndWrongUsageExitsWithTwo) {
    const Outcome help = run({"check", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* kind : {"duplicate-name", "bad-matrix", "unknown-class", "asset-not-loadable",
                             "missing-static", "link-missing-static", "link-missing-tag",
                             "self-link", "tag-linked-twice", "misplaced-link", "open-joint"}) {
        // The spaces around the name matter: without the two in front, "missing-static" would also
        // be found inside "link-missing-static".
        EXPECT_THAT(help.out, HasSubstr("  " + std::string(kind) + " ")) << kind;
    }
    EXPECT_THAT(help.out, HasSubstr("--data"));
    EXPECT_EQ(run({"check"}).status, 2);
    EXPECT_EQ(run({"check", "a.lua", "--format", "xml"}).status, 2);
}

} // namespace
