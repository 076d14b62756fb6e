/*
 * Saves small files again and again and checks which copies the rotation keeps, in which order and
 * under which numbers. Each level has a backup folder of its own, with a file that records the
 * level's path. The limits of keeping none and of a folder that cannot be made are covered too.
 */
#include "editor/recovery/BackupRotation.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testsupport::TemporaryFolder;

std::vector<std::string> contents(const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> texts;
    for (const auto& file : files)
        texts.push_back(TemporaryFolder::read(file.string()));
    return texts;
}

std::vector<std::string> fileNames(const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> names;
    for (const auto& file : files)
        names.push_back(file.filename().string());
    return names;
}

TEST(BackupRotation, KeepsTheVersionsBeforeEachSaveNumberedAndDropsTheOldest) {
    TemporaryFolder folder;
    const trelis::BackupRotation rotation(folder.path() / "backups", 3);
    const std::string level = folder.file("medium.lua");
    // Nothing to keep before the first save.
    rotation.backUp(level);
    // Each round stands for a level on disk that is about to be saved over. With three kept, the
    // fourth backup drops version 1 and the fifth drops version 2; the numbers go on counting and
    // are not reused.
    for (int version = 1; version <= 5; ++version) {
        folder.write("medium.lua", "version " + std::to_string(version));
        rotation.backUp(level);
    }
    // The list runs from the oldest to the newest, so front() is version 3.
    const auto kept = rotation.backups(level);
    EXPECT_THAT(fileNames(kept), ElementsAre("medium.3.lua", "medium.4.lua", "medium.5.lua"));
    EXPECT_THAT(contents(kept), ElementsAre("version 3", "version 4", "version 5"));
    EXPECT_EQ(TemporaryFolder::read(level), "version 5");
    EXPECT_EQ(TemporaryFolder::read((kept.front().parent_path() / "origin").string()), level);

    // A save tried again on the same file, or of an unchanged level, pushes nothing out.
    rotation.backUp(level);
    // Had the repeated call made a copy, version 3 would be gone and version 5 would be there
    // twice.
    EXPECT_THAT(contents(rotation.backups(level)),
                ElementsAre("version 3", "version 4", "version 5"));

    // Another level of the same name has backups of its own.
    std::filesystem::create_directory(folder.path() / "other");
    const std::string other = folder.write("other/medium.lua", "other level");
    rotation.backUp(other);
    EXPECT_THAT(contents(rotation.backups(other)), ElementsAre("other level"));
    EXPECT_EQ(rotation.backups(level).size(), 3u);
}

TEST(BackupRotation, KeepingNoneMakesNone) {
    TemporaryFolder folder;
    const std::string level = folder.write("small.lua", "level");
    // Not even the backup folder is created, as the listing below shows.
    trelis::BackupRotation(folder.path() / "backups", 0).backUp(level);
    EXPECT_THAT(folder.entries(), ElementsAre("small.lua"));
}

TEST(BackupRotation, AFolderThatCannotBeWrittenIsReportedAndTheLevelStays) {
    TemporaryFolder folder;
    const std::string level = folder.write("small.lua", "level");
    const std::string blocker = folder.write("state", "a file where the folder should be");
    const trelis::BackupRotation rotation(std::filesystem::path(blocker) / "backups", 10);
    // Caught by hand instead of with EXPECT_THROW, because the message has to name the path in the
    // way.
    try {
        rotation.backUp(level);
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr(blocker));
    }
    EXPECT_EQ(TemporaryFolder::read(level), "level");
    // Listing backups below a path that cannot exist gives an empty list and does not throw.
    EXPECT_THAT(rotation.backups(level), IsEmpty());
}

} // namespace
