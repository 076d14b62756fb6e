/*
 * Exercises the modal dialogs, the message boxes, the error reporter and the console panel without
 * opening the editor's main window. A modal dialog blocks its caller, so each dialog test first
 * queues the user's actions with whileShown, then opens the dialog, and reads the outcome once the
 * call returns. Values seen inside the dialog are carried out through variables captured by
 * reference. The reporter is tested through the function it is given for showing text, which here
 * leads to a recorder or a list.
 */
#include "QtTestApplication.h"

#include "app/doc/EngineErrorReporter.h"
#include "app/os/ConsolePanel.h"
#include "app/os/QtDeviceSettingsControls.h"
#include "app/os/QtMessageBoxService.h"
#include "app/view/NameDialog.h"
#include "engine/console/EDXError.h"
#include "engine/dialog/DeviceSettingsDialog.h"
#include "host/EngineHost.h"
#include "platform/gpu/gl/GlSystem.h"
#include "platform/gpu/gl/OffscreenWindow.h"
#include "platform/os/MessageBoxRecorder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tamblo;
using Controls = trelis::DeviceSettingsControls;

namespace {

class QtDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Widgets need a running Qt application; after a skip in SetUp the test body is not run.
        if (!qtTestApplication())
            GTEST_SKIP() << "no display (run under xvfb-run)";
    }
};

// While the dialog runs modally, does what the user would.
void whileShown(const std::function<void()>& act) {
    // A timer of zero delay fires on the next turn of the event loop, which is the dialog's own
    // loop once it is open. So this is called before the dialog is opened, with nothing in between
    // that would run the loop.
    QTimer::singleShot(0, act);
}

TEST_F(QtDialogsTest, DeviceSettingsRunFillsTheListsAndEndsThroughTheLogic) {
    auto window = gpu::gl::OffscreenWindow::create(320, 240);
    ASSERT_TRUE(window);
    // The host is given a plain pointer to the window. The window is declared first, so it is
    // destroyed after the host.
    trelis::EngineHost host(window.get(),
                            [](std::uint32_t version) { return gpu::gl::createSystem(version); });
    ASSERT_TRUE(host.active());
    QtDeviceSettingsControls controls;

    trelis::DeviceSettingsDialog accepted(host.catalog(), host.settings());
    int adapters = 0;
    bool windowedChecked = false;
    // Starts as the opposite of the expected value, like its neighbours, so the checks fail if the
    // queued action never ran.
    bool fullscreenChecked = true;
    int backBufferFormats = 0;
    bool filled = false;
    whileShown([&] {
        // Each choice the logic makes posts the list's change, which fills the next lists.
        filled = QTest::qWaitFor([&] { return controls.itemCount(Controls::PresentInterval) > 0; },
                                 2000);
        // Read before OK is clicked, while the dialog still shows its lists.
        backBufferFormats = controls.itemCount(Controls::BackBufferFormat);
        adapters = controls.list(Controls::Adapter)->count();
        windowedChecked = controls.button(Controls::WindowedButton)->isChecked();
        fullscreenChecked = controls.button(Controls::FullscreenButton)->isChecked();
        QTest::mouseClick(controls.button(Controls::OK), Qt::LeftButton);
    });
    // Blocks until the queued action has clicked OK, so the captured values are ready on the next
    // line.
    EXPECT_EQ(accepted.run(controls), Controls::kResultOK);
    EXPECT_TRUE(filled);
    EXPECT_EQ(adapters, static_cast<int>(host.catalog().adapters().size()));
    EXPECT_TRUE(windowedChecked);
    EXPECT_FALSE(fullscreenChecked);
    EXPECT_GT(backBufferFormats, 0);

    // Choosing full screen refills the mode lists; Escape cancels.
    trelis::DeviceSettingsDialog cancelled(host.catalog(), host.settings());
    bool resolutionEnabled = false;
    whileShown([&] {
        filled = QTest::qWaitFor([&] { return controls.itemCount(Controls::PresentInterval) > 0; },
                                 2000);
        QTest::mouseClick(controls.button(Controls::FullscreenButton), Qt::LeftButton);
        // The simulated click is handled before mouseClick returns, so the new state can be read
        // at once.
        resolutionEnabled = controls.list(Controls::Resolution)->isEnabled();
        QTest::keyClick(&controls.dialog(), Qt::Key_Escape);
    });
    EXPECT_EQ(cancelled.run(controls), Controls::kResultCancel);
    EXPECT_TRUE(filled);
    EXPECT_TRUE(resolutionEnabled);
    // Cancelling does not take back the choice inside the dialog object. Only the result of run()
    // tells that it was not accepted.
    EXPECT_EQ(cancelled.settings().fullscreenIndex, trelis::DeviceSettings::kFullscreen);
    host.cleanupAll();
}

TEST_F(QtDialogsTest, NameDialogReturnsTheEditedNameOnOkAndTheOldOneOnCancel) {
    std::string name = "road000";
    whileShown([] {
        auto* dialog = dynamic_cast<NameDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Name");
        EXPECT_EQ(dialog->edit()->text(), "road000");
        dialog->edit()->setText("main road");
        // Return in the text field takes the name, just as OK would.
        QTest::keyClick(dialog->edit(), Qt::Key_Return);
    });
    // The name goes in and comes back through the same variable. The empty second argument sets no
    // rule, so any name is accepted.
    NameDialog::ask(name, {}, nullptr);
    EXPECT_EQ(name, "main road");
    whileShown([] {
        auto* dialog = dynamic_cast<NameDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The text is changed before the dialog is rejected, so an unchanged name afterwards
        // proves that the edit was dropped.
        dialog->edit()->setText("other");
        dialog->reject();
    });
    NameDialog::ask(name, {}, nullptr);
    EXPECT_EQ(name, "main road");
}

// A refused name leaves the dialog open with the reason; the mended name is taken.
TEST_F(QtDialogsTest, NameDialogKeepsARefusedNameOpenWithTheReason) {
    // Gives the reason for refusing a name, and an empty string for accepting it: "" gives
    // "empty", "taken" gives "taken", and "free" gives "".
    const NameRefusal refusal = [](const std::string& name) {
        return name.empty() ? std::string("empty") : name == "taken" ? "taken" : "";
    };
    std::string name = "road000";
    std::vector<std::string> reasons;
    whileShown([&reasons] {
        auto* dialog = dynamic_cast<NameDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->message()->isHidden());
        // Measured while the message is still hidden, for comparison once a reason takes up room.
        const int height = dialog->height();
        for (const char* refused : {"", "taken"}) {
            dialog->edit()->setText(refused);
            // The dialog must stay open through both refusals, because the loop goes on using the
            // same one.
            QTest::keyClick(dialog->edit(), Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible()) << refused;
            EXPECT_TRUE(dialog->message()->isVisible()) << refused;
            reasons.push_back(dialog->message()->text().toStdString());
        }
        EXPECT_GT(dialog->height(), height);
        dialog->edit()->setText("free");
        QTest::keyClick(dialog->edit(), Qt::Key_Return);
    });
    NameDialog::ask(name, refusal, nullptr);
    EXPECT_EQ(name, "free");
    // Two refusals give two reasons in the order they were tried; the accepted name adds none.
    EXPECT_EQ(reasons, (std::vector<std::string>{"empty", "taken"}));
}

TEST_F(QtDialogsTest, EngineErrorsAreShownWithTheirLocation) {
    // The recorder is not handed to the reporter. It has to be the current message box service
    // while it lives, so it is created before anything is reported.
    os::MessageBoxRecorder boxes;
    EngineErrorReporter reporter([](const std::string& text, const std::string& caption) {
        os::MessageBoxService::current().show(text, caption, os::MessageBoxIcon::Error);
    });
    reporter.report(
        trelis::EDXError(-2005530520, "failed to begin scene", "renderer/RenderContext.cpp", 42));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Tamblo");
    EXPECT_EQ(boxes.boxes()[0].icon, os::MessageBoxIcon::Error);
    // The text is made of the message, the file and the line; the error's number is not shown.
    EXPECT_EQ(boxes.boxes()[0].text,
              "failed to begin scene\nfile: renderer/RenderContext.cpp, line 42");
}

// A failed action is shown every time; a frame's error once while frame after frame repeats
// it, and again once a frame has succeeded or the frames fail differently.
TEST_F(QtDialogsTest, FailedActionsAreShownEveryTimeRepeatedFrameErrorsOnce) {
    std::vector<std::string> shown;
    EngineErrorReporter reporter(
        [&shown](const std::string& text, const std::string&) { shown.push_back(text); });
    const trelis::EDXError save(-2147467259, "cannot write level", "game/level/LevelWriter.cpp", 9);
    const trelis::EDXError begin(-2005530520, "failed to begin scene", "RenderContext.cpp", 42);
    // This error has the same number and file as begin and differs in message and line, so frames
    // failing in these two ways must be told apart by more than the number.
    const trelis::EDXError end(-2005530520, "failed to end scene", "RenderContext.cpp", 50);
    reporter.report(save);
    reporter.report(save);
    reporter.report("cannot open broken.lua");
    reporter.report("cannot open broken.lua");
    EXPECT_EQ(shown.size(), 4u);

    shown.clear();
    // Seven failing frames give four messages. The first begin is shown and its two repeats are
    // not, end is shown, and begin is shown again because it differs from end. After the
    // successful frame begin counts as new, and its last repeat is silent.
    reporter.reportFrame(begin);
    reporter.reportFrame(begin);
    reporter.reportFrame(begin);
    reporter.reportFrame(end);
    reporter.reportFrame(begin);
    reporter.frameSucceeded();
    reporter.reportFrame(begin);
    reporter.reportFrame(begin);
    const std::vector<std::string> expected = {
        EngineErrorReporter::text(begin), EngineErrorReporter::text(end),
        EngineErrorReporter::text(begin), EngineErrorReporter::text(begin)};
    EXPECT_EQ(shown, expected);
    // An action failing between frames is shown, whatever the frames do.
    reporter.report(begin);
    // Shown although the same error was the last one reported for a frame: four messages from
    // frames and one from the action.
    EXPECT_EQ(shown.size(), 5u);
}

TEST_F(QtDialogsTest, MessageBoxesShowTextCaptionAndIconUntilDismissed) {
    QtMessageBoxService service;
    for (const auto& [icon, expected] :
         {std::pair{os::MessageBoxIcon::Error, QMessageBox::Critical},
          std::pair{os::MessageBoxIcon::Warning, QMessageBox::Warning}}) {
        QString caption, text;
        // A value neither case expects, so a box that was never seen fails the comparison.
        QMessageBox::Icon shown = QMessageBox::NoIcon;
        whileShown([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            shown = box->icon();
            // Closes the box and lets show() return. The captured variables belong to this turn of
            // the loop and are still alive, as show() blocks until then.
            box->accept();
        });
        service.show("the device was lost", "Tamblo", icon);
        EXPECT_EQ(caption, "Tamblo");
        EXPECT_EQ(text, "the device was lost");
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(QtDialogsTest, ConsolePanelShowsWholeLines) {
    ConsolePanel panel;
    // Without a line end the text is held back, so the panel stays empty until the next write
    // completes the line.
    panel.write("resource> mesh ");
    EXPECT_TRUE(panel.toPlainText().isEmpty());
    panel.write("loaded 'a.x'\r\nerror> failed\nwarn");
    // The second write ends two lines, "\r\n" counting as a single line end. The rest, "warn",
    // waits for its own line end.
    EXPECT_EQ(panel.toPlainText(), "resource> mesh loaded 'a.x'\nerror> failed");
}

} // namespace
