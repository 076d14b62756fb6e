/*
 * Checks when an editor counts as running. That depends on a lock held on its file, not on the
 * file being there or on the process ID written in it. A clean end removes the file; a killed
 * editor leaves it unlocked, and it can then be removed as stale.
 */
#include "editor/recovery/SessionLock.h"

#include "tests/editor/recovery/CrashedEditor.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using trelis::SessionLock;

TEST(SessionLock, RunsUntilItEndsCleanlyWhenItsFileGoes) {
    testsupport::TemporaryFolder folder;
    std::string session;
    {
        SessionLock first(folder.path());
        SessionLock second(folder.path());
        ASSERT_TRUE(first.held()) << first.failure();
        session = first.session();
        // Both locks belong to this process, so the process ID at the front of the name is not
        // enough to tell them apart.
        EXPECT_NE(second.session(), session);
        EXPECT_EQ(session.substr(0, session.find('-')), std::to_string(::getpid()));
        EXPECT_EQ(folder.read(folder.file(session + ".lock")), std::to_string(::getpid()) + "\n");
        EXPECT_TRUE(SessionLock::running(folder.path(), session));
        EXPECT_TRUE(SessionLock::running(folder.path(), second.session()));
        // A running editor's lock is never taken for a stale one.
        SessionLock::removeStale(folder.path(), session);
        EXPECT_TRUE(SessionLock::running(folder.path(), session));
    }
    EXPECT_THAT(folder.entries(), IsEmpty());
    EXPECT_FALSE(SessionLock::running(folder.path(), session));
}

TEST(SessionLock, AKilledEditorsLockIsStaleEvenWhenItsPidLivesAgain) {
    testsupport::TemporaryFolder state;
    const std::filesystem::path sessions = state.path() / "sessions";
    // The helper takes the state folder, and the session puts its lock in "sessions" below it.
    const std::string killed = recoverytest::crashedEditor(state.path(), [](auto&) {});
    ASSERT_FALSE(killed.empty());
    EXPECT_THAT(SessionLock::sessions(sessions), ElementsAre(killed));
    EXPECT_FALSE(SessionLock::running(sessions, killed));

    // The PID of a live process in an unlocked file: the lock decides, not the reused PID.
    const std::string reused = std::to_string(::getpid()) + "-00000000";
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // check.
    std::ofstream(sessions / (reused + ".lock")) << ::getpid() << "\n";
    EXPECT_FALSE(SessionLock::running(sessions, reused));

    SessionLock::removeStale(sessions, killed);
    SessionLock::removeStale(sessions, reused);
    EXPECT_THAT(SessionLock::sessions(sessions), IsEmpty());
}

TEST(SessionLock, AFolderThatCannotBeWrittenLeavesTheEditorRunningWithoutALock) {
    testsupport::TemporaryFolder folder;
    const std::string file = folder.write("state", "a file where the folder should be");
    // A regular file stands where a parent folder is needed. The constructor does not throw but
    // keeps the reason for failure().
    const SessionLock lock(std::filesystem::path(file) / "sessions");
    EXPECT_FALSE(lock.held());
    EXPECT_THAT(lock.failure(), HasSubstr(file));
    // The session still gets a name, even though no lock file carries it.
    EXPECT_FALSE(lock.session().empty());
    EXPECT_EQ(folder.read(file), "a file where the folder should be");
}

} // namespace
