/*
 * Runs real sessions on a temporary state folder and checks the files they leave, the autosaves
 * they offer and the outcomes they report. Autosaves are written by a worker, so a test calls
 * wait() before it looks at their results. Small helpers write a level of one static, read the
 * names back and list a folder, while a recorder collects how the jobs ended. Where an editor has
 * to crash, a forked child is killed, because a session that ends in this process cleans up after
 * itself.
 */
#include "editor/recovery/AutosaveSession.h"

#include "game/level/ELevelWriteError.h"
#include "game/level/LevelWriter.h"
#include "tests/editor/recovery/CrashedEditor.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testsupport::TemporaryFolder;
using trelis::AutosaveEntry;
using trelis::AutosaveSession;

// A level of one static, written by the level writer.
AutosaveSession::WriteLevel levelWith(const std::string& staticName) {
    // The name is captured by copy: the worker may call this after the caller's string is gone.
    return [staticName](const std::string& file) {
        trelis::LevelWriter writer;
        writer.open(file);
        writer.beginStatics();
        writer.writeStatic(staticName, "road_straight",
                           {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, false);
        writer.endTable();
        writer.beginThings();
        writer.endTable();
        writer.beginLinks();
        writer.endTable();
        writer.close();
    };
}

// The names of the statics of a level file, as written.
std::vector<std::string> staticsOf(const std::filesystem::path& file) {
    std::vector<std::string> names;
    const std::string text = TemporaryFolder::read(file.string());
    const std::string key = "{ name='";
    // With a match at 0, the name in { name='edited' begins at 8 and its closing quote is at 14,
    // so six characters are taken. A file without statics gives an empty list.
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        const auto begin = at + key.size();
        names.push_back(text.substr(begin, text.find('\'', begin) - begin));
    }
    return names;
}

std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // With an error code, a folder that is missing or cannot be opened gives an empty list instead
    // of an exception, so IsEmpty also holds for a folder that was never made.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// How the worker's jobs ended, as "ok", "failed" or "failed (new)".
class Outcomes {
public:
    // The callback keeps a pointer to this object, so the object has to outlive the session that
    // holds the callback. The lock is needed because the worker reports while the test's thread
    // may be reading.
    AutosaveSession::Finished recorder() {
        return [this](const std::string& failure, bool newFailure) {
            std::lock_guard lock(mutex_);
            // An empty failure text means success, and newFailure is looked at only when there is
            // a text.
            ended_.push_back(failure.empty() ? "ok" : newFailure ? "failed (new)" : "failed");
            if (!failure.empty())
                lastFailure_ = failure;
        };
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex_);
        // Empties the list, so each call gives just the outcomes since the one before.
        return std::exchange(ended_, {});
    }
    std::string lastFailure() {
        std::lock_guard lock(mutex_);
        return lastFailure_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> ended_;
    // Neither take() nor a later success clears this; it stays until the next failure overwrites
    // it.
    std::string lastFailure_;
};

// Gives each test a fresh folder with the state folder and the user's levels side by side. The
// state paths are only computed here; creating them is left to the session. Sessions are locals of
// the test bodies, so they end before the recorder and the folder do.
class AutosaveSessionTest : public ::testing::Test {
protected:
    std::filesystem::path state() const { return folder_.path() / "state"; }
    std::filesystem::path autosaves() const { return state() / "autosave"; }
    std::filesystem::path sessions() const { return state() / "sessions"; }
    std::string level(const std::string& name, const std::string& text = "levelStatics = {}\n") {
        std::filesystem::create_directories(folder_.path() / "levels");
        return folder_.write("levels/" + name, text);
    }

    TemporaryFolder folder_;
    Outcomes outcomes_;
};

TEST_F(AutosaveSessionTest, AutosavesGoToTheStateFolderAndNeverToTheLevelsOwn) {
    const std::string medium = level("medium.lua", "the user's own file");
    // Compared after the autosave to catch a rewrite that leaves the text the same.
    const auto before = std::filesystem::last_write_time(medium);
    AutosaveSession session(state(), 10, outcomes_.recorder());
    session.autosave(medium, levelWith("edited"));
    session.wait();

    EXPECT_THAT(outcomes_.take(), ElementsAre("ok"));
    EXPECT_EQ(TemporaryFolder::read(medium), "the user's own file");
    EXPECT_EQ(std::filesystem::last_write_time(medium), before);
    EXPECT_THAT(entriesOf(folder_.path() / "levels"), ElementsAre("medium.lua"));
    const std::filesystem::path file = session.autosaveFile(medium);
    EXPECT_EQ(file.parent_path(), autosaves());
    EXPECT_THAT(staticsOf(file), ElementsAre("edited"));
    // The file beside the autosave holds exactly the level's path, with no newline at its end.
    EXPECT_EQ(TemporaryFolder::read(std::filesystem::path(file).replace_extension(".origin")),
              medium);
}

// Both sessions live in one process and use one state folder, so neither the process ID nor the
// folder can keep their files apart.
TEST_F(AutosaveSessionTest, TwoEditorsNeverShareAnAutosaveNorOfferEachOthers) {
    std::filesystem::create_directories(folder_.path() / "other");
    const std::string medium = level("medium.lua");
    const std::string sameName = folder_.write("other/medium.lua", "");
    AutosaveSession first(state(), 10, {});
    AutosaveSession second(state(), 10, {});
    first.autosave(medium, levelWith("first"));
    second.autosave(medium, levelWith("second"));
    first.wait();
    second.wait();
    EXPECT_NE(first.autosaveFile(medium), second.autosaveFile(medium));
    EXPECT_NE(first.autosaveFile(medium), first.autosaveFile(sameName));
    // Levels that were never saved share the empty path, so only the session can make these names
    // differ.
    EXPECT_NE(first.autosaveFile(""), second.autosaveFile(""));
    EXPECT_THAT(staticsOf(first.autosaveFile(medium)), ElementsAre("first"));
    EXPECT_THAT(staticsOf(second.autosaveFile(medium)), ElementsAre("second"));
    // Both editors are still running, so neither autosave counts as left behind.
    EXPECT_THAT(first.recoverable(), IsEmpty());
    EXPECT_THAT(second.recoverable(), IsEmpty());
}

TEST_F(AutosaveSessionTest, AKilledEditorsAutosaveIsOfferedAndARecoveredOneBecomesTheNewEditors) {
    const std::string medium = level("medium.lua");
    // A second of margin on either side allows for file times that are coarser than the system
    // clock.
    const auto before = std::chrono::system_clock::now() - std::chrono::seconds(1);
    const std::string killed = recoverytest::crashedEditor(
        state(), [&](AutosaveSession& editor) { editor.autosave(medium, levelWith("edited")); });
    const auto after = std::chrono::system_clock::now() + std::chrono::seconds(1);

    std::string recovered;
    {
        AutosaveSession session(state(), 10, outcomes_.recorder());
        const std::vector<AutosaveEntry> offered = session.recoverable();
        ASSERT_EQ(offered.size(), 1u);
        const AutosaveEntry& entry = offered.front();
        EXPECT_EQ(entry.levelPath, medium);
        EXPECT_EQ(entry.levelName(), "medium.lua");
        EXPECT_EQ(entry.session, killed);
        EXPECT_EQ(entry.size, std::filesystem::file_size(entry.file));
        EXPECT_GT(entry.time, before);
        EXPECT_LT(entry.time, after);
        EXPECT_THAT(staticsOf(entry.file), ElementsAre("edited"));

        // Adopting reports an outcome of its own, the single "ok" expected below. After the wait
        // the level is found under this session's autosave name and is no longer on offer.
        session.adopt(entry);
        session.wait();
        EXPECT_THAT(outcomes_.take(), ElementsAre("ok"));
        // Stored outside the block, because the path is checked again once the session has ended.
        recovered = session.autosaveFile(medium).string();
        EXPECT_THAT(staticsOf(recovered), ElementsAre("edited"));
        EXPECT_THAT(session.recoverable(), IsEmpty());
        // The killed editor has nothing left: its lock went with its last autosave.
        EXPECT_THAT(trelis::SessionLock::sessions(sessions()),
                    ElementsAre(session.lock().session()));
        // Another editor started meanwhile does not offer what this one recovered.
        EXPECT_THAT(AutosaveSession(state(), 10, {}).recoverable(), IsEmpty());
    }
    // Its clean end takes the recovered autosave with it.
    EXPECT_FALSE(std::filesystem::exists(recovered));
    EXPECT_THAT(entriesOf(autosaves()), IsEmpty());
    EXPECT_THAT(entriesOf(sessions()), IsEmpty());
}

// Three editors are killed: one without an autosave, one with an untitled level and one with a
// named level. Only the last two have something to offer.
TEST_F(AutosaveSessionTest, DiscardDeletesAnAutosaveAndTheLockOfAnEditorWithNoneLeft) {
    const std::string medium = level("medium.lua");
    // Leaves a lock but no autosave, so it adds nothing to the offer, and its lock has to be gone
    // at the end.
    const std::string none = recoverytest::crashedEditor(state(), [](AutosaveSession&) {});
    const std::string untitled = recoverytest::crashedEditor(
        state(), [](AutosaveSession& editor) { editor.autosave("", levelWith("unsaved")); });
    const std::string named = recoverytest::crashedEditor(
        state(), [&](AutosaveSession& editor) { editor.autosave(medium, levelWith("named")); });

    AutosaveSession session(state(), 10, {});
    std::vector<AutosaveEntry> offered = session.recoverable();
    ASSERT_EQ(offered.size(), 2u);
    // Newest first.
    EXPECT_EQ(offered[0].session, named);
    EXPECT_EQ(offered[1].session, untitled);
    EXPECT_EQ(offered[1].levelName(), "Untitled");
    EXPECT_EQ(offered[1].levelPath, "");

    session.discard(offered[1]);
    EXPECT_FALSE(std::filesystem::exists(offered[1].file));
    EXPECT_FALSE(trelis::SessionLock::running(sessions(), untitled));
    session.removeStaleSessions();
    std::vector<std::string> left = trelis::SessionLock::sessions(sessions());
    std::sort(left.begin(), left.end());
    // The named level's autosave is still on offer, so its editor's lock has to stay along with
    // the running session's own. Both lists are sorted, as the order of the locks does not matter
    // here.
    std::vector<std::string> expected = {named, session.lock().session()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected) << "the lock of " << none << " or " << untitled << " stayed";
    offered = session.recoverable();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].session, named);
}

TEST_F(AutosaveSessionTest, ASaveRemovesTheAutosaveAndAnotherLevelReplacesIt) {
    const std::string medium = level("medium.lua");
    const std::string small = level("small.lua");
    AutosaveSession session(state(), 10, {});
    session.autosave(medium, levelWith("a"));
    // Called without a wait in between: the removal has to take effect after the write queued
    // before it, or the file would stay.
    session.removeAutosave();
    session.wait();
    EXPECT_THAT(entriesOf(autosaves()), IsEmpty());

    // Saved under another name: the autosave follows the level.
    session.autosave(medium, levelWith("a"));
    // Whether the first write has run or was replaced while it waited, only the files of the
    // second level may remain.
    session.autosave(small, levelWith("b"));
    session.wait();
    const std::string own = session.autosaveFile(small).filename().string();
    EXPECT_THAT(entriesOf(autosaves()),
                ElementsAre(std::filesystem::path(own).replace_extension(".lua").string(),
                            std::filesystem::path(own).replace_extension(".origin").string()));
}

// Goes through two rounds of failure. In the first, a failed autosave is followed by a removal and
// another failure; in the second, a good autosave comes before the failure.
TEST_F(AutosaveSessionTest, AFailedAutosaveIsToldOnceAndTheLastGoodOneStays) {
    const std::string medium = level("medium.lua", "the user's own file");
    AutosaveSession session(state(), 10, outcomes_.recorder());
    session.autosave(medium, levelWith("good"));
    session.wait();
    // A disk that fills up while the level is written.
    const auto full = [](const std::string& file) {
        // The writer has opened its file and begun a table when the exception leaves, so the
        // failure comes in the middle of a level and not before it.
        trelis::LevelWriter writer;
        writer.open(file);
        writer.beginStatics();
        throw trelis::ELevelWriteError(file, "cannot write: No space left on device");
    };
    session.autosave(medium, full);
    session.wait();
    // The failed write must not have touched the finished autosave of the same level.
    EXPECT_THAT(staticsOf(session.autosaveFile(medium)), ElementsAre("good"));
    session.removeAutosave();
    session.wait();
    session.autosave(medium, full);
    session.wait();
    // The removal ends "ok" yet does not make the next failure new. A good autosave does, as the
    // second list shows: "again" succeeds and the failure after it is new.
    EXPECT_THAT(outcomes_.take(), ElementsAre("ok", "failed (new)", "ok", "failed"));
    EXPECT_THAT(outcomes_.lastFailure(), HasSubstr("No space left on device"));
    session.autosave(medium, levelWith("again"));
    session.wait();
    session.autosave(medium, full);
    session.wait();
    EXPECT_THAT(outcomes_.take(), ElementsAre("ok", "failed (new)"));
    EXPECT_THAT(staticsOf(session.autosaveFile(medium)), ElementsAre("again"));
    EXPECT_EQ(TemporaryFolder::read(medium), "the user's own file");
    // The two are the last good autosave and its .origin file.
    EXPECT_THAT(entriesOf(autosaves()), ::testing::SizeIs(2)) << "an unfinished file stayed";
}

TEST_F(AutosaveSessionTest, AStateFolderThatCannotBeWrittenIsToldOnceAndTheEditorGoesOn) {
    const std::string medium = level("medium.lua", "the user's own file");
    struct Case {
        const char* what;
        std::filesystem::path state;
    };
    // A regular file cannot have entries below it, so creating the state folder under it fails for
    // every user, the superuser included.
    std::vector<Case> cases = {
        {"a file where the folder should be", folder_.write("blocker", "") + "/state"}};
    // Permissions do not stop the superuser.
    if (::geteuid() != 0) {
        // Mode 0500 allows listing and entering the folder but not creating "state" in it.
        std::filesystem::create_directories(folder_.path() / "readonly");
        ::chmod((folder_.path() / "readonly").c_str(), 0500);
        cases.push_back({"a read-only folder", folder_.path() / "readonly" / "state"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            AutosaveSession session(c.state, 10, outcomes_.recorder());
            EXPECT_FALSE(session.lock().held());
            EXPECT_THAT(session.recoverable(), IsEmpty());
            // Posted in a burst, so a waiting write may be replaced by the next one. The three can
            // give a single outcome, and the autosave after the wait gives another, hence at least
            // two below and not exactly four.
            for (int i = 0; i < 3; ++i)
                session.autosave(medium, levelWith("edited"));
            session.wait();
            session.autosave(medium, levelWith("edited"));
            session.wait();
            // A backup reports its failure to the caller by throwing, whereas a failed autosave
            // reaches only the callback.
            EXPECT_THROW(session.backUp(medium), std::runtime_error);
        }
        // Taken after the session's end, so that outcomes reported while it shuts down are counted
        // as well.
        const std::vector<std::string> ended = outcomes_.take();
        ASSERT_GE(ended.size(), 2u);
        EXPECT_EQ(ended[0], "failed (new)");
        // However the later jobs end, none may be told as a new failure again.
        EXPECT_THAT(std::vector<std::string>(ended.begin() + 1, ended.end()),
                    ::testing::Each(::testing::Ne("failed (new)")));
        EXPECT_EQ(TemporaryFolder::read(medium), "the user's own file");
        EXPECT_THAT(entriesOf(folder_.path() / "levels"), ElementsAre("medium.lua"));
    }
    ::chmod((folder_.path() / "readonly").c_str(), 0700);
}

} // namespace
