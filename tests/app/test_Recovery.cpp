/*
 * Checks that edits survive a killed editor and that a failing autosave does not stop the work.
 * The first test runs a second process that edits, autosaves and is killed, then starts an editor
 * here that finds the autosave in the shared state folder and offers it in the recovery dialog.
 * The second puts a plain file where the state folder should be and counts how often the failure
 * is told. The state folder is the link between the editors, so it is emptied before each test.
 */
#include "QtTestApplication.h"

#include "app/CTambloApp.h"
#include "app/doc/DocumentAutosave.h"
#include "app/frame/CMainFrame.h"
#include "app/os/ConsolePanel.h"
#include "app/view/RecoveryDialog.h"
#include "editor/world/GameDatabase.h"
#include "platform/gpu/gl/GlSystem.h"
#include "platform/os/MessageBoxRecorder.h"
#include "tests/app/ViewportEdits.h"
#include "tests/support/TemporaryFolder.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>

using namespace tamblo;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testsupport::TemporaryFolder;

namespace {

const std::string kMediumLevel = TAMBLO_SOURCE_DIR "/examples/medium.lua";

// Runs a whole editor inside the test process. The caller owns it, and destroying it is the clean
// exit that the tests rely on.
std::unique_ptr<CTambloApp> startEditor(const QString& level = {}) {
    auto app = std::make_unique<CTambloApp>(
        [](std::uint32_t version) { return gpu::gl::createSystem(version); });
    app->initInstance(level);
    return app;
}

// Handles the recovery dialog when the editor shows one: act is given it; true once it was.
class RecoveryDialogWatch {
public:
    // The dialog opens while startEditor is still running and blocks it, so the watch must exist
    // beforehand. Its timer then fires in the dialog's own event loop, every 20 milliseconds until
    // the dialog is found.
    explicit RecoveryDialogWatch(std::function<void(RecoveryDialog&)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = dynamic_cast<RecoveryDialog*>(QApplication::activeModalWidget())) {
                // Stopped before act runs, because act may handle events itself and a further tick
                // would call it a second time.
                timer_.stop();
                shown_ = true;
                act_(*dialog);
            }
        });
        timer_.start(20);
    }
    bool shown() const { return shown_; }

private:
    std::function<void(RecoveryDialog&)> act_;
    // Owned by the watch, so no tick can reach the captured this once the watch is gone.
    QTimer timer_;
    bool shown_ = false;
};

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code a missing folder gives no entries instead of throwing, so it counts the
    // same as an empty one.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    return names;
}

class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qtTestApplication())
            GTEST_SKIP() << "no display (run under xvfb-run)";
        // The variable must be set by now, as a path cannot be made from a null pointer. It must
        // also name a folder meant for tests, since the tamblo folder under it is deleted.
        state_ = std::filesystem::path(std::getenv("XDG_STATE_HOME")) / "tamblo";
        std::filesystem::remove_all(state_);
    }

    os::MessageBoxRecorder boxes_;
    TemporaryFolder folder_;
    std::filesystem::path state_;
};

TEST_F(RecoveryTest, AKilledEditorsEditsAreRecoveredAndSavedToTheLevelAndACleanExitOffersNothing) {
    // A copy, because the test saves over the level later and the example must stay as it is.
    const std::string level = folder_.write("medium.lua", TemporaryFolder::read(kMediumLevel));

    // An editor that autosaves every second makes two edits and is killed after its autosave.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set only for the child, so the editors in this process keep their own interval.
    environment.insert("TAMBLO_AUTOSAVE_SECONDS", "1");
    child.setProcessEnvironment(environment);
    // Errors go straight to the test's own output, which leaves standard output to the one line
    // read below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(TAMBLO_AUTOSAVE_CHILD, {QString::fromStdString(level)});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    // Collects output until a whole line is there. The loop also ends when the child exits or
    // stays silent for two minutes, and the word count below then shows what was said.
    while (!said.contains('\n') && child.waitForReadyRead(120000))
        said += child.readAllStandardOutput();
    const QStringList words = QString::fromUtf8(said).trimmed().split(' ');
    // The line is "autosaved" followed by the names of the two statics the child added.
    ASSERT_EQ(words.size(), 3) << said.toStdString();
    ASSERT_EQ(words[0], "autosaved");
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished());
    // Qt reports a process ended by a signal as a crash.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    // The level file still has its old content, so the edits can only come back from the autosave.
    EXPECT_EQ(TemporaryFolder::read(level), TemporaryFolder::read(kMediumLevel));

    // Started again, the editor offers the level and recovers it as a modified document.
    {
        // Created before the editor starts, and it clicks Recover; otherwise startEditor would
        // wait in the dialog.
        RecoveryDialogWatch watch([](RecoveryDialog& dialog) {
            ASSERT_EQ(dialog.list()->topLevelItemCount(), 1);
            const QTreeWidgetItem* row = dialog.list()->topLevelItem(0);
            EXPECT_EQ(row->text(0), "medium.lua");
            EXPECT_FALSE(row->text(1).isEmpty());
            EXPECT_FALSE(row->text(2).isEmpty());
            QTest::mouseClick(dialog.recoverButton(), Qt::LeftButton);
        });
        std::unique_ptr<CTambloApp> app = startEditor();
        EXPECT_TRUE(watch.shown());
        CTambloDoc& document = app->document();
        EXPECT_TRUE(document.isModified());
        // The recovered document carries the path of the level and not that of the autosave, so a
        // plain Save goes to the right file.
        EXPECT_EQ(document.pathName(), level);
        const auto& statics = trelis::GameDatabase::instance().level().statics();
        for (const QString& name : {words[1], words[2]})
            EXPECT_NE(statics.findEntity(name.toStdString()), nullptr) << name.toStdString();

        // Save writes the level's own file and keeps the version it replaces as a backup.
        ASSERT_TRUE(app->frame().fileSave());
        EXPECT_TRUE(apptest::fileHasStatic(level, words[1].toStdString()));
        EXPECT_TRUE(apptest::fileHasStatic(level, words[2].toStdString()));
        const auto backups = app->autosave().session().backups().backups(level);
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(TemporaryFolder::read(backups.front().string()),
                  TemporaryFolder::read(kMediumLevel));
        // Lets the session finish its work first, or the folder might still hold a file that is
        // about to go.
        app->autosave().session().wait();
        EXPECT_THAT(filesIn(state_ / "autosave"), IsEmpty());
        EXPECT_THAT(boxes_.boxes(), IsEmpty());
    }
    // The clean exit left nothing to offer.
    EXPECT_THAT(filesIn(state_ / "autosave"), IsEmpty());
    EXPECT_THAT(filesIn(state_ / "sessions"), IsEmpty());
    // Rejects the dialog should one appear, so that the test fails on the check below instead of
    // hanging.
    RecoveryDialogWatch watch([](RecoveryDialog& dialog) { dialog.reject(); });
    const std::unique_ptr<CTambloApp> again = startEditor();
    EXPECT_FALSE(watch.shown());
}

TEST_F(RecoveryTest, AStateFolderThatCannotBeWrittenIsToldOnceAndEditingAndSavingGoOn) {
    const std::string level =
        folder_.write("small.lua", TemporaryFolder::read(TAMBLO_SOURCE_DIR "/examples/small.lua"));
    // Nothing can be created beneath a plain file, whatever rights the user has, so this fails for
    // root too.
    const std::string blocker = folder_.write("state", "a file where the folder should be");
    // Copied into a string, because setenv may overwrite the memory that getenv points to.
    const std::string previous = std::getenv("XDG_STATE_HOME");
    setenv("XDG_STATE_HOME", blocker.c_str(), 1);
    std::unique_ptr<CTambloApp> app = startEditor(QString::fromStdString(level));
    // Put back as soon as the editor is up. The failures below still occur, so the editor holds on
    // to the folder it found at its start.
    setenv("XDG_STATE_HOME", previous.c_str(), 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->frame()));

    const auto failures = [&app] {
        // Counts the messages instead of just looking for one, so that a second report would be
        // noticed.
        return app->frame().console().toPlainText().count("Autosave failed");
    };
    const std::string first = apptest::addStaticAt(*app, 0, {0, 0});
    ASSERT_FALSE(first.empty());
    app->autosave().autosaveIfModified();
    EXPECT_TRUE(QTest::qWaitFor([&] { return failures() == 1; }, 10000));
    EXPECT_THAT(app->frame().statusBar()->currentMessage().toStdString(),
                HasSubstr("Autosave failed"));
    // Failing again is not told again; the edits go on.
    const std::string second = apptest::addStaticAt(*app, 1, {40, 20});
    ASSERT_FALSE(second.empty());
    app->autosave().autosaveIfModified();
    // The count means something only after the second attempt is over. First the capture has to
    // end, then the session's work, and the short wait lets a message still queued for the window
    // arrive.
    ASSERT_TRUE(QTest::qWaitFor([&app] { return !app->autosave().capturing(); }, 10000));
    app->autosave().session().wait();
    QTest::qWait(50);
    EXPECT_EQ(failures(), 1);

    // Saving works; only its backup fails, and that is told.
    ASSERT_TRUE(app->frame().fileSave());
    EXPECT_TRUE(apptest::fileHasStatic(level, first));
    EXPECT_TRUE(apptest::fileHasStatic(level, second));
    EXPECT_THAT(app->frame().statusBar()->currentMessage().toStdString(),
                HasSubstr("Backup failed"));
    // The failures were told in the console and the status bar, without a box that interrupts the
    // user.
    EXPECT_THAT(boxes_.boxes(), IsEmpty());
    // The file in the way was neither replaced nor written to.
    EXPECT_EQ(TemporaryFolder::read(blocker), "a file where the folder should be");
}

} // namespace
