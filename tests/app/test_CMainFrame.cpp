/*
 * Drives the main frame the way a user does, through keys, wheel, menu actions and dialogs, and
 * checks what its windows then show. Modal dialogs block the call that opens them, so a test
 * queues a zero timer first; it fires in the dialog's own event loop, notes what is shown and
 * closes it. The notes are compared after the blocking call has returned. The layout test also
 * ends the editor and starts it again, to see what is carried from one session to the next.
 */
#include "EditorWindowFixture.h"

#include "app/frame/FrameStatusBar.h"
#include "app/frame/HelpWindow.h"
#include "app/frame/LevelFileDialog.h"
#include "app/os/ViewportWindow.h"
#include "app/view/CommandIds.h"
#include "app/view/NameDialog.h"
#include "editor/controller/EditorController.h"
#include "editor/controller/ViewCamera.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace tamblo;

namespace {

const QString kSmallLevel = TAMBLO_SOURCE_DIR "/examples/small.lua";

class CMainFrameTest : public EditorWindowFixture {
protected:
    // Starts the editor again, as the next session would after the frame was asked to close.
    void restart() {
        // The close event is sent directly so that its acceptance can be checked: a frame that
        // refuses to close would not have ended its session.
        QCloseEvent closing;
        QCoreApplication::sendEvent(&frame(), &closing);
        ASSERT_TRUE(closing.isAccepted());
        // The old application is destroyed before SetUp runs again, so two editors do not exist
        // side by side. References taken from frame() or view() before this point dangle
        // afterwards.
        app_.reset();
        SetUp();
    }
};

TEST_F(CMainFrameTest, EveryToolbarButtonShowsItsIconAndKeyAtTheDefaultSize) {
    QToolBar& bar = frame().toolBar();
    int buttons = 0;
    for (QAction* item : bar.actions()) {
        if (item->isSeparator())
            continue;
        ++buttons;
        // Looked up per action, because the toolbar makes the buttons itself and hides those that
        // do not fit its width.
        const QWidget* button = bar.widgetForAction(item);
        ASSERT_NE(button, nullptr) << item->iconText().toStdString();
        // Hidden buttons are the ones in the overflow menu.
        EXPECT_TRUE(button->isVisible()) << item->iconText().toStdString();
        EXPECT_FALSE(item->icon().isNull()) << item->iconText().toStdString();
        EXPECT_FALSE(item->icon().pixmap(24, 24).isNull()) << item->iconText().toStdString();
        // A key is shown in brackets at the end of the tooltip, as in "New [Ctrl+N]"; actions
        // without a shortcut are not held to that.
        if (!item->shortcut().isEmpty()) {
            EXPECT_TRUE(item->toolTip().endsWith("]")) << item->toolTip().toStdString();
        }
    }
    EXPECT_EQ(buttons, 19);
    // This is the object name Qt itself gives the toolbar's overflow button. A toolbar that has
    // not made one passes as well.
    const auto* overflow = bar.findChild<QToolButton*>("qt_toolbar_ext_button");
    EXPECT_TRUE(!overflow || !overflow->isVisible());
    EXPECT_EQ(frame().action(command::fileNew)->toolTip(), "New [Ctrl+N]");
    EXPECT_EQ(frame().action(command::unlinkTag)->toolTip(), "Unlink [T]");
    EXPECT_FALSE(frame().windowIcon().isNull());
    frame().grab().save(QString::fromStdString(outputFile("frame-toolbar.png")));
}

TEST_F(CMainFrameTest, CtrlQQuitsAndF1OpensTheHelpPages) {
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::keyClick(&frame(), Qt::Key_F1);
    HelpWindow* help = frame().helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->toPlainText().contains("Tamblo editor")) << help->toPlainText().toStdString();
    EXPECT_TRUE(help->toPlainText().contains("Ctrl+Q"));
    // The guide's links lead to the other shipped pages.
    help->setSource(QUrl("level-format.md"));
    EXPECT_TRUE(help->toPlainText().contains("levelStatics"));
    help->close();

    // Exit asks to save a modified level first; cancelling keeps the editor open.
    app_->document().setModifiedFlag(true);
    // Filled by the timer while keyClick below is still waiting for the box to close, so it can be
    // compared right after that call.
    QString asked;
    QTimer::singleShot(0, [&asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::keyClick(&frame(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(asked, "Save changes to Untitled?");
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(frame().action(command::appExit)->shortcut(), QKeySequence("Ctrl+Q"));
}

TEST_F(CMainFrameTest, TheWheelMovesTheCameraForwardAndBackByAShareOfItsDistance) {
    ViewportWindow& viewport = view().viewportWindow();
    const QPointF centre(viewport.width() / 2.0, viewport.height() / 2.0);
    // Wheel angles come in eighths of a degree, and a usual notch is 15 degrees, so 120 is one
    // notch towards the level and -240 is two notches back.
    const auto turn = [&](int eighths) {
        QWheelEvent wheel(centre, viewport.mapToGlobal(centre), QPoint(), QPoint(0, eighths),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&viewport, &wheel);
    };
    const trelis::ViewCamera& camera = *app_->document().editorController()->camera();
    // Element 14 is the z of the matrix's translation row. The camera starts 80 units in front of
    // the orbit point, looking along +z.
    ASSERT_FLOAT_EQ(camera.local().values[14], -80.0f);
    turn(120);
    // A notch forward: 15% of the 80 units to the orbit point.
    EXPECT_NEAR(camera.local().values[14], -68.0f, 1e-3f);
    EXPECT_NEAR(view().mouse().zoomDistance(), 68.0f, 1e-3f);
    turn(-240);
    // Both notches of one event take their share from the same distance: 68 + 2 * 10.2 = 88.4. Two
    // separate events would compound to about 89.9.
    EXPECT_NEAR(view().mouse().zoomDistance(), 68.0f + 2 * 0.15f * 68.0f, 1e-3f);
    EXPECT_NEAR(camera.local().values[14], -view().mouse().zoomDistance(), 1e-3f);
}

TEST_F(CMainFrameTest, ViewConsoleHidesAndShowsTheConsolePanel) {
    QAction* toggle = frame().action(command::viewConsole);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(frame().consoleDock().isVisible());
    // trigger() flips the check mark as a click on the menu item does, so the mark and the panel
    // are compared after each step.
    toggle->trigger();
    EXPECT_FALSE(frame().consoleDock().isVisible());
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(frame().consoleDock().isVisible());
    EXPECT_TRUE(toggle->isChecked());
    // Closed by its own button, the menu item follows.
    frame().consoleDock().close();
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(CMainFrameTest, TheNextSessionStartsWithTheLayoutThisOneClosedWith) {
    frame().action(command::viewConsole)->trigger();
    // Removing a toolbar also hides it, which is why it is shown again once it sits in the left
    // area.
    frame().removeToolBar(&frame().toolBar());
    frame().addToolBar(Qt::LeftToolBarArea, &frame().toolBar());
    frame().toolBar().show();
    frame().resize(1100, 760);
    // Gives the window system time to apply the new size. The size is read afterwards, so the
    // comparison holds even if the frame was given another size than the one asked for.
    QTest::qWait(50);
    const QSize size = frame().size();
    restart();
    EXPECT_FALSE(frame().consoleDock().isVisible());
    EXPECT_FALSE(frame().action(command::viewConsole)->isChecked());
    EXPECT_EQ(frame().toolBarArea(&frame().toolBar()), Qt::LeftToolBarArea);
    EXPECT_EQ(frame().size(), size);
}

TEST_F(CMainFrameTest, FileDialogsOfferLevelsAndAllFilesInTheLastUsedFolder) {
    // Opening the level makes its folder the last used one, which the open dialog is then expected
    // to start in.
    ASSERT_TRUE(frame().openDocument(kSmallLevel));
    const QString examples = QFileInfo(kSmallLevel).absolutePath();
    QString folder;
    QStringList filters;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        // Rejecting ends the dialog without a choice, so fileOpen returns and the test can go on.
        dialog->reject();
    });
    frame().fileOpen();
    EXPECT_EQ(folder, examples);
    EXPECT_EQ(filters, QStringList({"Tamblo levels (*.lua)", "All files (*)"}));

    // Save As names a file without extension: it becomes a level file, whose folder is the
    // next dialog's.
    const QString saved = QString::fromStdString(outputFile("dialog-saved"));
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(saved);
        // QFileDialog declares accept() protected while QDialog has it public. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(frame().fileSaveAs());
    EXPECT_TRUE(QFileInfo::exists(saved + ".lua"));
    EXPECT_EQ(LevelFileDialog::lastFolder(), QFileInfo(saved).absolutePath());
}

// The window manager shortens a title that does not fit ("Ab...blo").
TEST_F(CMainFrameTest, DialogsAreWideEnoughForTheirWholeTitle) {
    const auto titleFits = [](const QWidget& window) {
        // The width is estimated with Qt's title bar font in bold, as the window manager's own
        // font is not known here.
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        const QString shown =
            window.windowTitle() + QString(" \u2014 ") + QGuiApplication::applicationDisplayName();
        return window.width() >= QFontMetrics(font).horizontalAdvance(shown);
    };
    bool aboutFits = false;
    QString aboutTitle;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        aboutTitle = box->windowTitle();
        // Measured while the box is still open, because it has its final width only once it is
        // shown.
        aboutFits = titleFits(*box);
        box->accept();
    });
    frame().action(command::appAbout)->trigger();
    EXPECT_EQ(aboutTitle, "About Tamblo");
    EXPECT_TRUE(aboutFits);

    NameDialog name("road000", {}, &frame());
    name.show();
    EXPECT_TRUE(titleFits(name)) << name.width();
}

TEST_F(CMainFrameTest, TheStatusBarCountsTheLevelsStaticsThingsAndLinks) {
    auto* bar = dynamic_cast<FrameStatusBar*>(frame().statusBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(frame().openDocument(kSmallLevel));
    // Draws a frame before the refresh, so that there is a frame time to show.
    view().redraw();
    bar->refresh();
    std::size_t links = 0;
    level().forEachLink([&links](const auto&...) { ++links; });
    // Keeps the link check below from passing on a count of zero.
    ASSERT_GT(links, 0u);
    EXPECT_EQ(bar->staticsText()->text(),
              QString("Statics %1").arg(level().statics().entries().size()));
    EXPECT_EQ(bar->thingsText()->text(),
              QString("Things %1").arg(level().things().entries().size()));
    EXPECT_EQ(bar->linksText()->text(), QString("Links %1").arg(links));
    EXPECT_GT(view().lastFrameSeconds(), 0.0);
    EXPECT_TRUE(bar->frameTimeText()->text().startsWith("Frame "));
    frame().fileNew();
    bar->refresh();
    EXPECT_EQ(bar->staticsText()->text(), "Statics 0");
}

} // namespace
