#include "EditorWindowFixture.h"

#include "app/doc/CTambloDoc.h"
#include "app/os/ViewportWindow.h"
#include "app/view/CommandIds.h"
#include "editor/controller/EditorController.h"
#include "editor/controller/ViewCamera.h"
#include "editor/world/LevelFile.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace tamblo;

namespace {

const QString kMediumLevel = TAMBLO_SOURCE_DIR "/examples/medium.lua";

class EditHistoryWindowTest : public EditorWindowFixture {
protected:
    // Looking straight down from 50 units above medium.lua's crossing, the mouse over it:
    // the first frame moves the camera's world, the next aims the ray from there, the one
    // after takes what it hit (a move to where the pointer already is makes no frame).
    void hoverCrossing() {
        math::Matrix above;
        above.setRow3(1, {0.0f, 0.0f, 1.0f});
        above.setRow3(2, {0.0f, -1.0f, 0.0f});
        above.setRow3(3, {0.0f, 50.0f, 8.0f});
        app_->document().editorController()->camera()->setLocal(above);
        ViewportWindow& viewport = view().viewportWindow();
        const QPoint centre(viewport.width() / 2, viewport.height() / 2 - 2);
        for (const QPoint step : {QPoint(2, 0), QPoint(1, 0), QPoint(0, 0)})
            QTest::mouseMove(&viewport, centre + step);
    }

    void key(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::keyClick(&frame(), static_cast<Qt::Key>(keyCode), modifiers);
    }

    QAction& undo() { return *frame().action(command::editUndo); }
    QAction& redo() { return *frame().action(command::editRedo); }
    bool crossingThere() { return level().statics().findEntity("road_crossing000") != nullptr; }
};

} // namespace

// Delete with its key, then Ctrl+Z, Ctrl+Shift+Z, the menu's Undo and Ctrl+Y: the menu names
// the step, the level comes back exactly as opened, and the title's mark follows the history
// (back at the opened or saved step it goes).
TEST_F(EditHistoryWindowTest, UndoAndRedoThroughKeysAndMenuWithTheTitleMarkFollowing) {
    ASSERT_TRUE(frame().openDocument(kMediumLevel));
    const trelis::LevelRecords opened = trelis::captureLevel(level());
    EXPECT_FALSE(frame().isWindowModified());
    EXPECT_FALSE(undo().isEnabled());
    EXPECT_FALSE(redo().isEnabled());
    EXPECT_EQ(undo().shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(redo().shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));

    hoverCrossing();
    key(Qt::Key_Delete);
    ASSERT_FALSE(crossingThere());
    EXPECT_EQ(level().things().findEntity("crate003"), nullptr);
    EXPECT_TRUE(frame().isWindowModified());
    EXPECT_TRUE(undo().isEnabled());
    EXPECT_EQ(undo().text(), "&Undo Delete road_crossing000");
    EXPECT_FALSE(redo().isEnabled());

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(crossingThere());
    EXPECT_EQ(trelis::captureLevel(level()), opened);
    EXPECT_FALSE(frame().isWindowModified());
    EXPECT_FALSE(undo().isEnabled());
    EXPECT_EQ(redo().text(), "&Redo Delete road_crossing000");

    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(crossingThere());
    EXPECT_TRUE(frame().isWindowModified());
    undo().trigger();
    EXPECT_TRUE(crossingThere());
    EXPECT_FALSE(frame().isWindowModified());
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(crossingThere());

    // Saved after the delete: that step is now the clean one.
    ASSERT_TRUE(frame().saveDocument(QString::fromStdString(outputFile("history.lua"))));
    EXPECT_FALSE(frame().isWindowModified());
    EXPECT_EQ(frame().windowTitle(), "history.lua[*] - Tamblo");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(crossingThere());
    EXPECT_TRUE(frame().isWindowModified());
    EXPECT_TRUE(app_->document().isModified());
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(frame().isWindowModified());
    EXPECT_TRUE(boxes_.boxes().empty());
}

// Every edit marks the document (a new level is "Untitled"); New then asks to save it, and
// Cancel keeps the edit; Save clears the mark, and a later edit sets it again.
TEST_F(EditHistoryWindowTest, AnEditMarksTheDocumentAndNewAsksBeforeDroppingIt) {
    EXPECT_EQ(frame().windowTitle(), "Untitled[*] - Tamblo");
    ASSERT_TRUE(frame().openDocument(kMediumLevel));
    hoverCrossing();
    // Hovering and the camera are not edits.
    EXPECT_FALSE(frame().isWindowModified());
    EXPECT_EQ(view().selectionText()->text().toStdString(),
              "Static road_crossing000 [road_crossing]");
    frame().action(command::deleteSelected)->trigger();
    ASSERT_FALSE(crossingThere());
    EXPECT_TRUE(frame().isWindowModified());

    QString asked;
    const auto answer = [&asked](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [&asked, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            asked = box->text();
            box->button(button)->click();
        });
    };
    answer(QMessageBox::Cancel);
    frame().fileNew();
    EXPECT_EQ(asked, "Save changes to medium.lua?");
    EXPECT_FALSE(crossingThere());
    EXPECT_TRUE(frame().isWindowModified());

    ASSERT_TRUE(frame().saveDocument(QString::fromStdString(outputFile("marked.lua"))));
    EXPECT_FALSE(frame().isWindowModified());
    hoverCrossing();
    frame().action(command::linkMode)->trigger();
    EXPECT_FALSE(frame().isWindowModified());
    undo().trigger();
    EXPECT_TRUE(crossingThere());
    EXPECT_TRUE(frame().isWindowModified());

    answer(QMessageBox::No);
    frame().fileNew();
    EXPECT_EQ(asked, "Save changes to marked.lua?");
    EXPECT_EQ(frame().windowTitle(), "Untitled[*] - Tamblo");
    EXPECT_FALSE(frame().isWindowModified());
    EXPECT_FALSE(undo().isEnabled());
}
