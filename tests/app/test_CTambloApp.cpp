/*
 * Runs the whole editor against a real window and GL device and checks levels, editing, failures
 * and the ways in and out. Many tests open an example level, act through widgets, keys or mouse
 * events, and then look at the level in the GameDatabase, the status texts and the message boxes
 * recorded instead of shown. Saved files are read back with the game's level reader and compared
 * record by record with the file they came from. Modal dialogs are answered by timers queued
 * before the call that opens them. Hovering depends on drawn frames, so the mouse is moved several
 * times before a test relies on what lies under it.
 */
#include "EditorWindowFixture.h"

#include "app/CTambloApp.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/LevelReadProgress.h"
#include "app/frame/RecentFileList.h"
#include "app/os/ConsolePanel.h"
#include "app/os/ViewportWindow.h"
#include "app/view/CTambloView.h"
#include "app/view/CommandIds.h"
#include "app/view/EditorPort.h"
#include "app/view/NameDialog.h"
#include "editor/controller/EditorController.h"
#include "editor/controller/ViewCamera.h"
#include "editor/world/GameDatabase.h"
#include "engine/console/EDXError.h"
#include "game/level/LevelReader.h"
#include "host/EngineHost.h"
#include "platform/gpu/gl/GlSystem.h"
#include "platform/os/MessageBoxRecorder.h"
#include "renderer/RenderList.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace tamblo;
using ::testing::HasSubstr;

namespace {

const std::string kSmallLevel = TAMBLO_SOURCE_DIR "/examples/small.lua";
const std::string kMediumLevel = TAMBLO_SOURCE_DIR "/examples/medium.lua";

// The records of a level file by kind, in the order read, things with their static and
// links as text.
struct ReadLevel {
    // One static or thing in a form both can be compared in. A thing carries the name of its
    // static in on, which stays empty for statics; flipCull stays false for things.
    struct Placed {
        std::string name, clazz, on;
        trelis::LevelMatrix matrix;
        bool flipCull = false;
    };
    std::vector<Placed> statics, things;
    std::vector<std::string> links;

    // Reads a file without the editor, so that an original and a saved level pass through the same
    // reader and differences can only come from the files.
    static ReadLevel of(const std::string& path) {
        const trelis::LevelRecords records = trelis::readLevel(path);
        ReadLevel level;
        for (const auto& s : records.statics)
            level.statics.push_back({s.name, s.clazz, "", s.matrix, s.flipCull});
        for (const auto& t : records.things)
            level.things.push_back({t.name, t.clazz, t.staticName, t.matrix, false});
        for (const auto& l : records.links) {
            // A link becomes one string, which makes links easy to sort and compare. Its ends come
            // first, as in "a.t1-b.t2", then one sign per flip value of both ends: values 1 and -1
            // add "+-". The order of the ends counts, so a link saved the other way round would be
            // a difference.
            std::string text = l.e1name + "." + l.tag1name + "-" + l.e2name + "." + l.tag2name;
            for (const float f : l.flips1)
                text += f > 0 ? "+" : "-";
            for (const float f : l.flips2)
                text += f > 0 ? "+" : "-";
            level.links.push_back(text);
        }
        return level;
    }
};

std::vector<std::string> names(const std::vector<ReadLevel::Placed>& placed) {
    std::vector<std::string> result;
    for (const auto& p : placed)
        result.push_back(p.name);
    return result;
}

// Compares placements by position in the list. Only the original is sorted here: the saved list
// must already be in name order, because that order is part of what a save promises. A differing
// size ends this helper but not the test that called it.
void expectSamePlacements(const std::vector<ReadLevel::Placed>& saved,
                          std::vector<ReadLevel::Placed> original) {
    std::sort(original.begin(), original.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(saved.size(), original.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].name, original[i].name);
        EXPECT_EQ(saved[i].clazz, original[i].clazz) << saved[i].name;
        EXPECT_EQ(saved[i].on, original[i].on) << saved[i].name;
        EXPECT_EQ(saved[i].flipCull, original[i].flipCull) << saved[i].name;
        // Leaves out elements 3, 7, 11 and 15, the fourth column, which holds no placement.
        // Elements 12 to 14 are the position. The tolerance allows for the rounding of numbers
        // written as text and for placements worked out again from links.
        for (int k : {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14})
            EXPECT_NEAR(saved[i].matrix[k], original[i].matrix[k], 1e-3f)
                << saved[i].name << " element " << k;
    }
}

class CTambloAppTest : public EditorWindowFixture {};

TEST_F(CTambloAppTest, StartsOnTheBundledDataAndDrawsTheOpenedLevel) {
    EXPECT_EQ(frame().windowTitle(), "Untitled[*] - Tamblo");
    EXPECT_EQ(view().modeLabel()->text(), "Create");
    const auto& definitions = trelis::GameDatabase::instance().definitions();
    // Both lists must offer every class of the loaded definitions, and the check that follows
    // makes sure the static list is not just equal at zero. Index -1 means that no class is chosen
    // yet.
    EXPECT_EQ(static_cast<std::size_t>(view().staticClassList()->count()),
              definitions.staticClasses().size());
    EXPECT_EQ(static_cast<std::size_t>(view().thingClassList()->count()),
              definitions.thingClasses().size());
    EXPECT_GT(view().staticClassList()->count(), 0);
    EXPECT_EQ(view().staticClassList()->currentIndex(), -1);
    // The engine's log lines reach the console panel.
    EXPECT_FALSE(frame().console().toPlainText().isEmpty());

    ASSERT_TRUE(frame().openDocument(QString::fromStdString(kSmallLevel)));
    EXPECT_EQ(frame().windowTitle(), "small.lua[*] - Tamblo");
    EXPECT_GT(level().statics().entries().size(), 0u);
    ViewportWindow& viewport = view().viewportWindow();
    viewport.setKeepFrames(true);
    view().redraw();
    // RGB32 reads back with full alpha, as qRgb makes it, so the comparison with the clear colour
    // below depends on the three colour channels alone.
    const QImage picture = viewport.lastFrame().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    picture.save(QString::fromStdString(outputFile("editor-small.png")));
    // The frame around it: menu, toolbar, form and console (the viewport is a window of its own).
    frame().grab().save(QString::fromStdString(outputFile("editor-frame.png")));
    // The clear colour (0x404040) with the level's statics drawn over it.
    const QRgb clear = qRgb(0x40, 0x40, 0x40);
    int cleared = 0;
    int drawn = 0;
    // Every fourth pixel of every fourth row is enough to tell background from level, at a
    // sixteenth of the work. Both counts must be above zero: an empty picture has nothing drawn,
    // and one filled by a single surface has nothing cleared.
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            (picture.pixel(x, y) == clear ? cleared : drawn)++;
    EXPECT_GT(cleared, 0);
    EXPECT_GT(drawn, 0);
    EXPECT_TRUE(boxes_.boxes().empty()) << boxes_.boxes().front().text;
}

} // namespace

namespace {

// Takes the list by value and sorts the copy, so the caller's order stays available for checks
// that depend on it.
std::vector<std::string> sortedLinks(std::vector<std::string> links) {
    std::sort(links.begin(), links.end());
    return links;
}

// medium.lua places every static where its links put it: the saved placements are the file's.
TEST_F(CTambloAppTest, SavesTheOpenedLevelSortedWithItsPlacementsFlipsAndLinks) {
    ASSERT_TRUE(frame().openDocument(QString::fromStdString(kMediumLevel)));
    view().redraw();
    const std::string saved = outputFile("medium-saved.lua");
    ASSERT_TRUE(frame().saveDocument(QString::fromStdString(saved)));
    EXPECT_EQ(frame().windowTitle(), "medium-saved.lua[*] - Tamblo");

    const ReadLevel original = ReadLevel::of(kMediumLevel);
    const ReadLevel written = ReadLevel::of(saved);
    ASSERT_FALSE(original.statics.empty());
    ASSERT_FALSE(original.things.empty());
    // Sorting a copy and comparing it with the names as written shows that the file itself lists
    // its statics in name order.
    std::vector<std::string> sortedNames = names(written.statics);
    std::sort(sortedNames.begin(), sortedNames.end());
    EXPECT_EQ(names(written.statics), sortedNames);
    expectSamePlacements(written.statics, original.statics);
    expectSamePlacements(written.things, original.things);
    EXPECT_EQ(sortedLinks(written.links), sortedLinks(original.links));
    EXPECT_TRUE(boxes_.boxes().empty()) << boxes_.boxes().front().text;
}

// small.lua, with a mirrored piece and flipped links, keeps the file's placements through a
// save, and a level saved and opened again gives the same level once more.
TEST_F(CTambloAppTest, ALevelSavedAndOpenedAgainIsTheSame) {
    ASSERT_TRUE(frame().openDocument(QString::fromStdString(kSmallLevel)));
    const std::string saved = outputFile("small-saved.lua");
    ASSERT_TRUE(frame().saveDocument(QString::fromStdString(saved)));
    ASSERT_TRUE(frame().openDocument(QString::fromStdString(saved)));
    // The second file goes through open and save once more. Comparing it with the first shows that
    // repeated saves settle and do not drift a little further each time.
    const std::string again = outputFile("small-saved-again.lua");
    ASSERT_TRUE(frame().saveDocument(QString::fromStdString(again)));

    const ReadLevel original = ReadLevel::of(kSmallLevel);
    const ReadLevel first = ReadLevel::of(saved);
    const ReadLevel second = ReadLevel::of(again);
    std::vector<std::string> originalNames = names(original.statics);
    std::sort(originalNames.begin(), originalNames.end());
    EXPECT_EQ(names(first.statics), originalNames);
    EXPECT_EQ(sortedLinks(first.links), sortedLinks(original.links));
    expectSamePlacements(first.statics, original.statics);
    expectSamePlacements(first.things, original.things);
    expectSamePlacements(second.statics, first.statics);
    expectSamePlacements(second.things, first.things);
    // Compared without sorting: the first save may reorder the links of the original, but a
    // further round must keep them exactly as they were written.
    EXPECT_EQ(second.links, first.links);
    EXPECT_TRUE(boxes_.boxes().empty()) << boxes_.boxes().front().text;
}

TEST_F(CTambloAppTest, SavingAnEmptyLevelWritesTheThreeTablesEmpty) {
    const std::string saved = outputFile("empty.lua");
    ASSERT_TRUE(frame().saveDocument(QString::fromStdString(saved)));
    std::ifstream file(saved);
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    // The search is case sensitive, so "levelStatics" does not match inside "levelStaticLinks",
    // where a capital L follows "levelStatic". The three positions therefore belong to three
    // different tables.
    const auto statics = text.find("levelStatics");
    const auto things = text.find("levelThings");
    const auto links = text.find("levelStaticLinks");
    ASSERT_NE(statics, std::string::npos);
    ASSERT_NE(things, std::string::npos);
    ASSERT_NE(links, std::string::npos);
    EXPECT_LT(statics, things);
    EXPECT_LT(things, links);
    // Reading the file back shows that the empty tables are also valid for the level reader and
    // not merely present as text.
    const ReadLevel read = ReadLevel::of(saved);
    EXPECT_TRUE(read.statics.empty() && read.things.empty() && read.links.empty());
}

TEST_F(CTambloAppTest, AFileThatCannotBeReadOrWrittenIsReportedAndTheLevelStays) {
    ASSERT_TRUE(frame().openDocument(QString::fromStdString(kSmallLevel)));
    // Kept to compare the address later: the same controller after the failures means that the
    // open document was not torn down and built anew.
    trelis::EditorController* controller = app_->document().editorController();
    const std::size_t statics = level().statics().entries().size();

    const std::string broken = outputFile("broken.lua");
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before the file is opened. The table is left unclosed, which is a syntax error in Lua.
    std::ofstream(broken) << "levelStatics = {\n";
    EXPECT_FALSE(frame().openDocument(QString::fromStdString(broken)));
    EXPECT_FALSE(frame().openDocument(QString::fromStdString(outputFile("missing.lua"))));
    ASSERT_EQ(boxes_.boxes().size(), 2u);
    EXPECT_THAT(boxes_.boxes()[0].text, HasSubstr("broken.lua"));
    EXPECT_THAT(boxes_.boxes()[1].text, HasSubstr("missing.lua"));
    // The open level, its controller and its title are as they were.
    EXPECT_EQ(app_->document().editorController(), controller);
    EXPECT_EQ(level().statics().entries().size(), statics);
    EXPECT_EQ(frame().windowTitle(), "small.lua[*] - Tamblo");

    // The folder does not exist, so the file cannot be created. The title must keep the old name,
    // because a failed save does not make the new path the document's.
    EXPECT_FALSE(
        frame().saveDocument(QString::fromStdString(outputFile("no-such-folder/level.lua"))));
    ASSERT_EQ(boxes_.boxes().size(), 3u);
    EXPECT_THAT(boxes_.boxes()[2].text, HasSubstr("level.lua"));
    EXPECT_EQ(frame().windowTitle(), "small.lua[*] - Tamblo");
}

TEST_F(CTambloAppTest, NewAfterOpenStartsAFreshLevelWithFreshDefinitions) {
    ASSERT_TRUE(frame().openDocument(QString::fromStdString(kSmallLevel)));
    // Only the address is compared later. The object must not be used after fileNew, which puts
    // another database in its place.
    const trelis::GameDatabase* opened = trelis::GameDatabase::pointer();
    // Leaves create mode first, so that the "Create" label checked below is the work of fileNew
    // and not simply the state the editor started in.
    view().runCommand(command::linkMode);
    frame().fileNew();
    EXPECT_EQ(frame().windowTitle(), "Untitled[*] - Tamblo");
    EXPECT_TRUE(level().statics().entries().empty());
    EXPECT_TRUE(level().things().entries().empty());
    EXPECT_NE(trelis::GameDatabase::pointer(), opened);
    EXPECT_EQ(view().modeLabel()->text(), "Create");
    EXPECT_GT(view().staticClassList()->count(), 0);
    // The name counters start again: the first new static of a class is number 000.
    const std::string className = view().staticClassList()->itemText(0).toStdString();
    EXPECT_EQ(app_->document().editorController()->nameCounters().newName(className),
              className + "000");
}

TEST_F(CTambloAppTest, AddBoxesNeedASelectedClassAndExcludeEachOther) {
    QPushButton* addStatic = view().addStaticBox();
    QPushButton* addThing = view().addThingBox();
    QTest::mouseClick(addStatic, Qt::LeftButton);
    EXPECT_FALSE(addStatic->isChecked()); // no class selected
    view().staticClassList()->setCurrentIndex(0);
    view().thingClassList()->setCurrentIndex(0);
    // With a class chosen in both lists the boxes can be checked. Checking one must uncheck the
    // other, since a click in the viewport can place only one kind of entity.
    QTest::mouseClick(addThing, Qt::LeftButton);
    EXPECT_TRUE(addThing->isChecked());
    QTest::mouseClick(addStatic, Qt::LeftButton);
    EXPECT_TRUE(addStatic->isChecked());
    EXPECT_FALSE(addThing->isChecked());

    // Link mode disables and unchecks both; create mode enables them unchecked.
    frame().action(command::linkMode)->trigger();
    EXPECT_EQ(view().modeLabel()->text(), "Link");
    EXPECT_EQ(view().instructionsText()->text(), "Click on tag to begin link");
    EXPECT_TRUE(frame().action(command::linkMode)->isChecked());
    // The casts give the list's elements one common type, which the compiler cannot deduce from
    // buttons and combo boxes together.
    for (QWidget* control : {static_cast<QWidget*>(addStatic), static_cast<QWidget*>(addThing),
                             static_cast<QWidget*>(view().staticClassList()),
                             static_cast<QWidget*>(view().thingClassList())})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_FALSE(addStatic->isChecked());
    // The overlay list follows the mode: it is enabled in link mode and disabled again once create
    // mode returns.
    EXPECT_TRUE(app_->document().editorController()->overlayList()->enabled());
    frame().action(command::createMode)->trigger();
    EXPECT_TRUE(addStatic->isEnabled());
    EXPECT_FALSE(addStatic->isChecked());
    EXPECT_EQ(view().instructionsText()->text(), "");
    EXPECT_FALSE(app_->document().editorController()->overlayList()->enabled());
    // Nothing hovered: the commands that need a selection are disabled and do not run.
    EXPECT_FALSE(frame().action(command::deleteSelected)->isEnabled());
    EXPECT_FALSE(frame().action(command::flipX)->isEnabled());
}

TEST_F(CTambloAppTest, ResizingKeepsThreePixelsBetweenViewportAndViewEdges) {
    frame().resize(1100, 800);
    // Lets the resize and the layout that follows it be processed before positions are read.
    QTest::qWait(20);
    const QWidget* viewport = view().viewportControl();
    const QPoint offset = viewport->mapTo(&view(), QPoint(0, 0));
    // Left offset, width and the margin of 3 pixels must add up to the view's width, and likewise
    // for its height, so this holds for any frame size.
    EXPECT_EQ(offset.x() + viewport->width() + 3, view().width());
    EXPECT_EQ(offset.y() + viewport->height() + 3, view().height());
    // The device's back buffer follows the viewport.
    view().redraw();
    // The back buffer is measured in device pixels, so it is compared with pixelWidth() and not
    // with the widget's width, which differs on a scaled display.
    EXPECT_EQ(static_cast<int>(app_->document().engineHost()->backBufferDesc().Width),
              view().viewportWindow().pixelWidth());
}

TEST_F(CTambloAppTest, RightDragOverTheViewportOrbitsTheCamera) {
    ASSERT_TRUE(frame().openDocument(QString::fromStdString(kSmallLevel)));
    const trelis::ViewCamera* camera = app_->document().editorController()->camera();
    // A copy, while turned further down is a reference: the camera changes its matrix in place,
    // and a second reference would compare the matrix with itself.
    const math::Matrix start = camera->local();
    ViewportWindow& viewport = view().viewportWindow();
    const QPoint centre(viewport.width() / 2, viewport.height() / 2);
    // Drag downwards by a sixth of the height: the camera turns to look down on the level.
    QTest::mousePress(&viewport, Qt::RightButton, {}, centre);
    // Built by hand so that the event states that the right button is held during the move, which
    // is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(centre.x(), centre.y() + viewport.height() / 6),
                     viewport.mapToGlobal(QPointF(centre.x(), centre.y() + viewport.height() / 6)),
                     Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &move);
    QTest::mouseRelease(&viewport, Qt::RightButton, {}, centre);
    const math::Matrix& turned = camera->local();
    EXPECT_NE(turned, start);
    // Row 2 of the camera's matrix is its forward direction and row 3 its position; element 1 of
    // each is the vertical part.
    EXPECT_LT(turned(2, 1), -0.3f); // forward now points down
    EXPECT_GT(turned(3, 1), 20.0f); // from above

    viewport.setKeepFrames(true);
    view().redraw();
    view().redraw();
    const QImage picture = viewport.lastFrame();
    ASSERT_FALSE(picture.isNull());
    picture.save(QString::fromStdString(outputFile("editor-small-orbited.png")));
}

} // namespace

namespace {

TEST_F(CTambloAppTest, HoveringShowsTheStaticWhichRenameFocusAndDeleteActOn) {
    ASSERT_TRUE(frame().openDocument(QString::fromStdString(kMediumLevel)));
    trelis::EditorController& controller = *app_->document().editorController();
    // Looking straight down from 50 units above the crossing, 8 units beside its origin.
    math::Matrix above;
    // Row 1 is the camera's up axis and row 2 its forward axis. Up along +z and forward along -y
    // make it look straight down, with row 0 left as the default matrix has it.
    above.setRow3(1, {0.0f, 0.0f, 1.0f});
    above.setRow3(2, {0.0f, -1.0f, 0.0f});
    above.setRow3(3, {0.0f, 50.0f, 8.0f});
    controller.camera()->setLocal(above);

    ViewportWindow& viewport = view().viewportWindow();
    const QPoint centre(viewport.width() / 2, viewport.height() / 2 - 2);
    // The first frame moves the camera's world, the next aims the ray from there, the
    // one after takes what it hit.
    const auto hover = [&] {
        // The middle move goes one pixel aside, so that the last one is a real move again and not
        // a repeat of the position the pointer already has.
        QTest::mouseMove(&viewport, centre);
        QTest::mouseMove(&viewport, centre + QPoint(1, 0));
        QTest::mouseMove(&viewport, centre);
    };
    hover();
    EXPECT_EQ(view().selectionText()->text().toStdString(),
              "Static road_crossing000 [road_crossing]");
    EXPECT_TRUE(frame().action(command::deleteSelected)->isEnabled());
    EXPECT_TRUE(frame().action(command::focusView)->isEnabled());
    EXPECT_FALSE(frame().action(command::turnLeft)->isEnabled());

    // Rename asks for the name in the name dialog, which refuses an empty or a taken name.
    QTimer::singleShot(0, [] {
        // Runs inside the rename dialog's event loop, while the trigger() below is still waiting
        // for the dialog to close.
        auto* dialog = dynamic_cast<NameDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->edit()->text(), "road_crossing000");
        for (const auto& [refused, reason] :
             {std::pair{"", "A name cannot be empty."},
              std::pair{"road_straight000", "Another static is named 'road_straight000'."}}) {
            // A refused name leaves the dialog open with the reason in its message line, so one
            // dialog serves both refusals and the accepted name after them.
            dialog->edit()->setText(refused);
            QTest::keyClick(dialog->edit(), Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->message()->text().toStdString(), reason);
        }
        dialog->edit()->setText("crossing");
        QTest::keyClick(dialog->edit(), Qt::Key_Return);
    });
    frame().action(command::renameSelected)->trigger();
    // The new name must be found and the old one gone: the static is entered under its new name
    // and not added a second time.
    ASSERT_NE(level().statics().findEntity("crossing"), nullptr);
    EXPECT_EQ(level().statics().findEntity("road_crossing000"), nullptr);
    hover();
    EXPECT_EQ(view().selectionText()->text().toStdString(), "Static crossing [road_crossing]");

    // Focus view moves the camera sideways over the static's origin; the zoom becomes the
    // distance to it.
    const math::Vector3 target = level().statics().findEntity("crossing")->local().row3(3);
    frame().action(command::focusView)->trigger();
    const math::Vector3 camera = controller.camera()->local().row3(3);
    EXPECT_NEAR(camera.x, target.x, 0.01f);
    EXPECT_NEAR(camera.y, 50.0f, 0.01f);
    EXPECT_NEAR(camera.z, target.z, 0.01f);
    EXPECT_NEAR(view().mouse().zoomDistance(), 50.0f, 0.01f);

    // Delete acts on what is under the pointer when it runs: the crossing, once the camera
    // is back above it.
    controller.camera()->setLocal(above);
    hover();
    ASSERT_EQ(view().selectionText()->text().toStdString(), "Static crossing [road_crossing]");
    ASSERT_NE(level().things().findEntity("crate003"), nullptr);
    ASSERT_TRUE(frame().action(command::deleteSelected)->isEnabled());
    frame().action(command::deleteSelected)->trigger();
    EXPECT_EQ(level().statics().findEntity("crossing"), nullptr);
    // Things go together with the static they stand on, while a neighbouring static stays.
    EXPECT_EQ(level().things().findEntity("crate003"), nullptr);
    EXPECT_EQ(level().things().findEntity("crate004"), nullptr);
    EXPECT_NE(level().statics().findEntity("road_straight000"), nullptr);
    // Nothing is hovered until the next frames find something else.
    EXPECT_FALSE(frame().action(command::deleteSelected)->isEnabled());
}

// A command acts on what is under the pointer when it runs, not on what the last frame
// found, and the status texts follow at once: after one mouse move off the static Delete
// finds nothing; after one move back onto it Delete removes it.
TEST_F(CTambloAppTest, CommandsActOnWhatIsUnderThePointerNowAndTheStatusFollows) {
    view().staticClassList()->setCurrentIndex(0);
    const std::string className = view().staticClassList()->currentText().toStdString();
    QTest::mouseClick(view().addStaticBox(), Qt::LeftButton);
    ViewportWindow& viewport = view().viewportWindow();
    const QPoint centre(viewport.width() / 2, viewport.height() / 2);
    // Far enough from the middle that the ray through it misses the static placed there.
    const QPoint corner(4, 4);
    QTest::mouseMove(&viewport, centre);
    QTest::mouseClick(&viewport, Qt::LeftButton, {}, centre);
    // The second click unchecks the box, so adding is off before the pointer hovers the new static
    // and commands act on it.
    QTest::mouseClick(view().addStaticBox(), Qt::LeftButton);
    ASSERT_FALSE(view().addStaticBox()->isChecked());
    // The fixture starts with an empty level whose name counters are at zero, so the first static
    // of a class gets the suffix 000.
    const std::string name = className + "000";
    ASSERT_NE(level().statics().findEntity(name), nullptr);
    QTest::mouseMove(&viewport, centre + QPoint(1, 0));
    QTest::mouseMove(&viewport, centre);
    ASSERT_EQ(view().selectionText()->text().toStdString(),
              "Static " + name + " [" + className + "]");

    // A single move on purpose: hovering normally needs several, so the last frame's result still
    // names the static when the command runs. Delete has to look again for itself.
    QTest::mouseMove(&viewport, corner);
    frame().action(command::deleteSelected)->trigger();
    EXPECT_NE(level().statics().findEntity(name), nullptr);
    EXPECT_EQ(view().selectionText()->text(), "");
    EXPECT_FALSE(frame().action(command::deleteSelected)->isEnabled());

    QTest::mouseMove(&viewport, centre);
    frame().action(command::deleteSelected)->trigger();
    EXPECT_EQ(level().statics().findEntity(name), nullptr);
    EXPECT_EQ(view().selectionText()->text(), "");
}

TEST_F(CTambloAppTest, ClickingWithAddCheckedCreatesAStaticOfTheSelectedClass) {
    view().staticClassList()->setCurrentIndex(0);
    const std::string className = view().staticClassList()->currentText().toStdString();
    QTest::mouseClick(view().addStaticBox(), Qt::LeftButton);
    ASSERT_TRUE(view().addStaticBox()->isChecked());
    ViewportWindow& viewport = view().viewportWindow();
    const QPoint centre(viewport.width() / 2, viewport.height() / 2);
    QTest::mouseMove(&viewport, centre);
    QTest::mouseClick(&viewport, Qt::LeftButton, {}, centre);
    // Found by the name the counter gives to the first static of this class in an empty level.
    const auto* created = level().statics().findEntity(className + "000");
    ASSERT_NE(created, nullptr);
    // 80 units along the ray through the middle of the viewport: at the origin.
    EXPECT_NEAR(created->local()(3, 2), 0.0f, 1.0f);
    EXPECT_NEAR(created->local()(3, 0), 0.0f, 1.0f);
}

} // namespace

namespace {

TEST_F(CTambloAppTest, LinkModeSelectsALinkedTagAndFlipXShowsItsCheck) {
    ASSERT_TRUE(frame().openDocument(QString::fromStdString(kMediumLevel)));
    trelis::EditorController& controller = *app_->document().editorController();
    // The editor's keys work while its frame is the active window (other test processes
    // may show windows on the same display meanwhile).
    const auto press = [this](Qt::Key key) {
        // Key events of a window that is not active would not reach the shortcuts. The assertion
        // leaves only this lambda, so a failure here is reported while the test goes on.
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::keyClick(&frame(), key);
    };
    press(Qt::Key_2);
    ASSERT_EQ(controller.mode(), trelis::EditorController::linkMode);
    EXPECT_EQ(view().modeLabel()->text(), "Link");

    // Straight down on the joint between the crossing and road_straight000.
    const trelis::MeshEntity* straight = level().statics().findEntity("road_straight000");
    ASSERT_NE(straight, nullptr);
    // The origin of road_straight000 lies on the joint, so its world position is the point to look
    // at. The world matrix is used because the camera is placed in world space.
    const math::Vector3 joint = straight->world().row3(3);
    math::Matrix above;
    above.setRow3(1, {0.0f, 0.0f, 1.0f});
    above.setRow3(2, {0.0f, -1.0f, 0.0f});
    above.setRow3(3, {joint.x, 50.0f, joint.z});
    controller.camera()->setLocal(above);
    ViewportWindow& viewport = view().viewportWindow();
    const QPoint centre(viewport.width() / 2, viewport.height() / 2 - 2);
    // The same three moves as for hovering a static, here until the controller reports a tag under
    // the pointer.
    QTest::mouseMove(&viewport, centre);
    QTest::mouseMove(&viewport, centre + QPoint(1, 0));
    QTest::mouseMove(&viewport, centre);
    ASSERT_NE(controller.hoveredTag(), nullptr);
    EXPECT_EQ(view().selectionText()->text().left(4), "Tag ");
    QTest::mouseClick(&viewport, Qt::LeftButton, {}, centre);
    ASSERT_NE(controller.linkTag(), nullptr);
    // The clicked tag already has a peer. Clicking it selects the existing link and does not begin
    // a new one, which is why the instruction text below is empty.
    ASSERT_NE(controller.linkTag()->peer, nullptr);
    EXPECT_EQ(view().linkSelectionText()->text().toStdString(),
              "Tag " + controller.linkTag()->tag->name + "; linked");
    EXPECT_EQ(view().instructionsText()->text(), "");

    QAction* flipX = frame().action(command::flipX);
    EXPECT_TRUE(flipX->isEnabled());
    EXPECT_FALSE(flipX->isChecked());
    // The key and the menu action run the same command. Flipping twice returns the link to where
    // it began, and the check mark must follow both times.
    press(Qt::Key_Q);
    EXPECT_TRUE(flipX->isChecked());
    flipX->trigger();
    EXPECT_FALSE(flipX->isChecked());
    // Unlink keeps the selection on the now free tag.
    press(Qt::Key_T);
    ASSERT_NE(controller.linkTag(), nullptr);
    // Without a peer there is no link left to flip, so the flip command is disabled although the
    // tag is still selected.
    EXPECT_EQ(controller.linkTag()->peer, nullptr);
    EXPECT_FALSE(flipX->isEnabled());
}

} // namespace

namespace {

// The user is told of every failure of an action, also when it fails the same way again.
TEST_F(CTambloAppTest, EveryFailedEditOpenAndSaveIsShownAndTheEditorGoesOn) {
    const auto failing = [] { trelis::throwDXError(-2147467259, "failed to create mesh"); };
    // guarded() runs the edit and turns an exception into a message box; the test would end here
    // if the error came through. The same failure is run twice to show that a repeated message is
    // not dropped.
    EXPECT_NO_THROW(app_->document().guarded(failing));
    EXPECT_NO_THROW(app_->document().guarded(failing));
    const std::string broken = outputFile("broken-twice.lua");
    std::ofstream(broken) << "levelStatics = {\n";
    const QString unwritable = QString::fromStdString(outputFile("no-such-folder/level.lua"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(frame().openDocument(QString::fromStdString(broken)));
        EXPECT_FALSE(frame().saveDocument(unwritable));
    }
    // Two boxes come from the edits and two from each attempt of the loop, six in all. The loop
    // alternates, so boxes 2 and 4 belong to the opens and 3 and 5 to the saves.
    ASSERT_EQ(boxes_.boxes().size(), 6u);
    for (const std::size_t edit : {0u, 1u}) {
        EXPECT_THAT(boxes_.boxes()[edit].text, HasSubstr("failed to create mesh"));
        // The text also names the source file the error was raised in, which for the lambda above
        // is this one.
        EXPECT_THAT(boxes_.boxes()[edit].text, HasSubstr("test_CTambloApp.cpp"));
    }
    for (const std::size_t open : {2u, 4u})
        EXPECT_THAT(boxes_.boxes()[open].text, HasSubstr("broken-twice.lua"));
    for (const std::size_t save : {3u, 5u})
        EXPECT_THAT(boxes_.boxes()[save].text, HasSubstr("level.lua"));
    // Drawing after the failures must add no box and leave the device active, so the editor can
    // still be used.
    view().redraw();
    EXPECT_TRUE(app_->document().engineHost()->active());
    EXPECT_EQ(boxes_.boxes().size(), 6u);
}

TEST_F(CTambloAppTest, OpenedAndSavedFilesJoinTheRecentFilesNewestFirstFourAtMost) {
    const std::vector<std::string> files = {"recent1.lua", "recent2.lua", "recent3.lua",
                                            "recent4.lua", "recent5.lua"};
    for (const std::string& file : files)
        ASSERT_TRUE(frame().saveDocument(QString::fromStdString(outputFile(file.c_str()))));
    ASSERT_TRUE(frame().openDocument(QString::fromStdString(outputFile("recent3.lua"))));
    // After the five saves the list is 5, 4, 3, 2, as the first file has dropped out. Opening 3
    // moves it to the front and does not list it twice, giving 3, 5, 4, 2. A newly made list
    // object finds these entries, so they are kept outside the frame.
    const QStringList recent = RecentFileList().files();
    ASSERT_EQ(recent.size(), RecentFileList::kSize);
    EXPECT_EQ(recent[0].toStdString(), outputFile("recent3.lua"));
    EXPECT_EQ(recent[1].toStdString(), outputFile("recent5.lua"));
    EXPECT_EQ(recent[2].toStdString(), outputFile("recent4.lua"));
    EXPECT_EQ(recent[3].toStdString(), outputFile("recent2.lua"));
}

} // namespace

namespace {

// The editor never marks its document modified; when something does, New asks first.
TEST_F(CTambloAppTest, AModifiedDocumentAsksBeforeNewAndCancelKeepsIt) {
    ASSERT_TRUE(frame().openDocument(QString::fromStdString(kMediumLevel)));
    app_->document().setModifiedFlag(true);
    // Queues the answer to the next question. It must be called right before the action that asks,
    // as the timer fires in the first event loop that runs and expects the box to be open there.
    const auto answer = [](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), "Save changes to medium.lua?");
            box->button(button)->click();
        });
    };
    answer(QMessageBox::Cancel);
    frame().fileNew();
    EXPECT_FALSE(level().statics().entries().empty());
    EXPECT_EQ(frame().windowTitle(), "medium.lua[*] - Tamblo");
    // The flag is still set after Cancel, so the second New asks again. This time No discards the
    // level, and the fresh document starts unmodified.
    answer(QMessageBox::No);
    frame().fileNew();
    EXPECT_TRUE(level().statics().entries().empty());
    EXPECT_FALSE(app_->document().isModified());
}

} // namespace

namespace {

TEST(CTambloAppStart, AFileNamedAtStartIsOpenedAndOneThatCannotBeReadStartsANewLevel) {
    if (!qtTestApplication())
        GTEST_SKIP() << "no display (run under xvfb-run)";
    // Declared before both applications, so it collects the boxes of both starts. The single box
    // expected at the end therefore also shows that the successful start reported nothing.
    os::MessageBoxRecorder boxes;
    const auto createSystem = [](std::uint32_t version) { return gpu::gl::createSystem(version); };
    {
        // The block ends the first application before the second one is made, since both use the
        // one GameDatabase instance.
        CTambloApp app(createSystem);
        app.initInstance(QString::fromStdString(kMediumLevel));
        EXPECT_EQ(app.frame().windowTitle(), "medium.lua[*] - Tamblo");
        EXPECT_FALSE(trelis::GameDatabase::instance().level().statics().entries().empty());
    }
    {
        CTambloApp app(createSystem);
        // The path does not exist. The failure is reported, yet the start goes through and leaves
        // a usable editor with an empty level.
        app.initInstance(QString::fromStdString(TAMBLO_SOURCE_DIR "/examples/none.lua"));
        EXPECT_EQ(app.frame().windowTitle(), "Untitled[*] - Tamblo");
        ASSERT_NE(app.document().editor(), nullptr);
        EXPECT_TRUE(trelis::GameDatabase::instance().level().statics().entries().empty());
    }
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_THAT(boxes.boxes()[0].text, HasSubstr("none.lua"));
}

} // namespace

namespace {

// The viewport is a native window of its own, which the window system gives what is dropped
// on it: a level file dropped there opens as anywhere else on the frame.
TEST_F(CTambloAppTest, ALevelFileDroppedOnTheViewportOpens) {
    ViewportWindow& viewport = view().viewportWindow();
    const QPoint centre(viewport.width() / 2, viewport.height() / 2);
    QMimeData text;
    // Text that looks like a level is still not a file: a drag without a file URL must be refused
    // on entering.
    text.setText("levelStatics = {}");
    QDragEnterEvent refused(centre, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &refused);
    EXPECT_FALSE(refused.isAccepted());

    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QString::fromStdString(kSmallLevel))});
    QDragEnterEvent enter(centre, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Dragging in and dropping are separate events, and the window system delivers a drop only to
    // a window that accepted the drag. Both are therefore sent and checked.
    QDropEvent drop(centre, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewport, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(frame().windowTitle(), "small.lua[*] - Tamblo");
    // The expected count is read from the file itself, so the example level may change without
    // this test.
    EXPECT_EQ(level().statics().entries().size(), ReadLevel::of(kSmallLevel).statics.size());
    EXPECT_TRUE(boxes_.boxes().empty()) << boxes_.boxes().front().text;
}

} // namespace

namespace {

// A runaway level file shows a busy cursor and, past half a second, a progress dialog whose
// Cancel stops the file's script: the open level stays, and the user is told why.
TEST_F(CTambloAppTest, CancelStopsARunawayLevelFileAndTheOpenLevelStays) {
    ASSERT_TRUE(frame().openDocument(QString::fromStdString(kSmallLevel)));
    const std::size_t statics = level().statics().entries().size();
    const std::string runaway = outputFile("runaway.lua");
    // The loop has no end of its own, so openDocument returns only because the script is stopped
    // from outside.
    std::ofstream(runaway) << "while true do end\n";
    bool busy = false;
    QString title;
    // Fires 200 ms after the dialog is due. That it fires at all shows that events are still
    // handled while the script runs, without which Cancel could not be pressed.
    QTimer::singleShot(LevelReadProgress::kDialogDelayMs + 200, [&] {
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        busy = QApplication::overrideCursor() &&
               QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        // QProgressDialog has no accessor for its cancel button, so the button is found among its
        // children by its text.
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "Cancel")
                button->click();
    });
    EXPECT_FALSE(frame().openDocument(QString::fromStdString(runaway)));
    EXPECT_EQ(title, LevelReadProgress::kTitle);
    EXPECT_TRUE(busy);
    // The busy cursor must be taken back on the failing path too, or it would stay over the whole
    // application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(frame().windowTitle().toStdString().find("small.lua"), 0u);
    EXPECT_EQ(level().statics().entries().size(), statics);
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    EXPECT_THAT(boxes_.boxes()[0].text, HasSubstr("stopped on request"));
}

} // namespace

namespace {

// The user's two ways out of the editor, run while its event loop runs.
void exitThroughTheFileMenu(CMainFrame& frame) {
    // An assertion that fails in here only leaves this function. The frame then stays visible, and
    // the timer that called it ends the event loop with status 2.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_F, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->title(), "&File");
    // X is the mnemonic of the Exit item, sent to the open menu itself because a popup takes the
    // keys while it is shown.
    QTest::keyClick(menu, Qt::Key_X);
}

void exitThroughTheCloseButton(CMainFrame& frame) {
    // The native window's close goes the way of the window system's close button.
    frame.windowHandle()->close();
}

// Closing the frame ends the engine while the viewport still has its GL context: the device's
// GL objects were once deleted with no current context, which aborts the process.
TEST(CTambloAppExit, FileExitAndTheCloseButtonEndTheRunWithStatusZero) {
    if (!qtTestApplication())
        GTEST_SKIP() << "no display (run under xvfb-run)";
    os::MessageBoxRecorder boxes;
    for (const auto& [way, leave] : {std::pair{"File > Exit", &exitThroughTheFileMenu},
                                     std::pair{"close button", &exitThroughTheCloseButton}}) {
        SCOPED_TRACE(way);
        // Held by pointer so that the test can destroy the application at a chosen point, after it
        // has looked at what closing left behind.
        auto app = std::make_unique<CTambloApp>(
            [](std::uint32_t version) { return gpu::gl::createSystem(version); });
        app->initInstance(QString::fromStdString(kMediumLevel));
        // The window must be on screen and a frame drawn, so that the GL context and the device's
        // objects exist when the editor is closed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->frame()));
        app->frame().view().redraw();
        CMainFrame& frame = app->frame();
        // The function is copied into a capture of its own, because a structured binding cannot be
        // captured directly before C++20. The timer fires once exec() below runs, so leaving
        // happens inside the event loop as it does for a user.
        QTimer::singleShot(0, [&frame, leave = leave] {
            leave(frame);
            // A failed step must not leave the loop running.
            if (frame.isVisible())
                QApplication::exit(2);
        });
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_FALSE(frame.isVisible());
        // The engine must already be gone although the application object still exists: closing
        // the frame ended it, not the destructor that runs at the reset below.
        EXPECT_EQ(app->document().engineHost(), nullptr);
        app.reset();
    }
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.boxes().front().text;
}

} // namespace
