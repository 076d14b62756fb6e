/*
 * Checks which data folder gets chosen, judged by where "../data/" leads from the working
 * directory afterwards. Each case enters a run folder and calls select() with an optional
 * requested folder and an installed fallback. The string argument comes back as the chosen path on
 * success and as a message on failure. The working directory belongs to the whole process, so the
 * fixture saves it before a test and restores it after.
 */
#include "host/DataDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

using trelis::DataDirectory;
namespace fs = std::filesystem;

namespace {

// A scratch tree with data folders (each with script/) and a working directory
// put back after each test.
class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_ = fs::current_path();
        // One tree per test: the cases run as parallel processes.
        root_ = fs::path(TAMBLO_TEST_OUTPUT_DIR) / "host" / "data-directory" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Folders left by an earlier run would otherwise change which candidates exist.
        fs::remove_all(root_);
        fs::create_directories(root_ / "game" / "data" / "script");
        fs::create_directories(root_ / "game" / "run");
        fs::create_directories(root_ / "kit" / "script");
        fs::create_directories(root_ / "share" / "data" / "script");
        // This run folder has no "data" beside it, so the default "../data/" is missing from here.
        fs::create_directories(root_ / "empty" / "run");
    }
    void TearDown() override { fs::current_path(start_); }

    // The folder the engine will read: the working directory's "../data/".
    static fs::path engineData() { return fs::canonical(fs::current_path() / ".." / "data"); }

    fs::path start_;
    fs::path root_;
};

TEST_F(DataDirectoryTest, DefaultDataIsKeptWhenItExists) {
    fs::current_path(root_ / "game" / "run");
    DataDirectory data;
    std::string used;
    ASSERT_TRUE(data.select(std::nullopt, root_ / "share" / "data", used));
    // With usable default data the working directory must stay where it was.
    EXPECT_EQ(fs::current_path(), fs::canonical(root_ / "game" / "run"));
    EXPECT_EQ(engineData(), fs::canonical(root_ / "game" / "data"));
    EXPECT_EQ(fs::path(used), fs::canonical(root_ / "game" / "data"));
}

TEST_F(DataDirectoryTest, RequestedFolderBecomesTheEnginesDataWhateverItsName) {
    for (const char* folder : {"game/data", "kit"}) {
        fs::current_path(root_ / "empty" / "run");
        DataDirectory data;
        std::string used;
        ASSERT_TRUE(data.select((root_ / folder).string(), root_ / "share" / "data", used)) << used;
        EXPECT_EQ(engineData(), fs::canonical(root_ / folder)) << folder;
    }
}

TEST_F(DataDirectoryTest, FallsBackToTheInstalledDataAndFailsWithoutAny) {
    fs::current_path(root_ / "empty" / "run");
    {
        DataDirectory data;
        std::string used;
        ASSERT_TRUE(data.select(std::nullopt, root_ / "share" / "data", used));
        EXPECT_EQ(engineData(), fs::canonical(root_ / "share" / "data"));
    }
    fs::current_path(root_ / "empty" / "run");
    DataDirectory data;
    std::string error;
    EXPECT_FALSE(data.select(std::nullopt, root_ / "nowhere", error));
    EXPECT_NE(error.find("no game data"), std::string::npos) << error;
    // The folder exists but has no script/ in it. A refused request is an error, even though the
    // fallback passed here would do.
    EXPECT_FALSE(data.select((root_ / "empty").string(), root_ / "share" / "data", error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
    EXPECT_EQ(fs::current_path(), fs::canonical(root_ / "empty" / "run"));
}

TEST_F(DataDirectoryTest, TheLinkFolderGoesWithTheSelectionAndLeavesTheDataAlone) {
    fs::path link;
    {
        DataDirectory data;
        std::string used;
        ASSERT_TRUE(data.select((root_ / "kit").string(), root_ / "share" / "data", used));
        // The selection moved the working directory one level below the link folder, whose "data"
        // entry is the symlink.
        link = fs::current_path().parent_path();
        EXPECT_TRUE(fs::is_symlink(link / "data"));
        // Step out first, so that the destructor does not remove the folder the process is
        // standing in.
        fs::current_path(start_);
    }
    EXPECT_FALSE(fs::exists(link));
    // Removing the link folder must delete the symlink itself and not follow it into the kit.
    EXPECT_TRUE(fs::is_directory(root_ / "kit" / "script"));
}

} // namespace
