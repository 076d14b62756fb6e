/*
 * Checks that the editor picks up changed scripts and textures while it runs, and that the open
 * level survives the reload. Each test rewrites a file in a private copy of the data folder, waits
 * for the console line that announces the reload, then compares the level with names and counts
 * taken beforehand. The copy and the working directory beside it must be in place before the base
 * fixture starts the editor. The reload command is triggered too, to compare a reload on demand
 * with the automatic one.
 */
#include "EditorWindowFixture.h"

#include "app/frame/DataWatcher.h"
#include "app/os/ConsolePanel.h"
#include "app/os/ViewportWindow.h"
#include "app/view/CommandIds.h"
#include "editor/controller/EditorController.h"
#include "editor/controller/ViewCamera.h"
#include "game/entities/StaticEntity.h"
#include "resource/TextureBundle.h"

#include <QAction>
#include <QLabel>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

using namespace tamblo;

namespace {

const QString kSmallLevel = TAMBLO_SOURCE_DIR "/examples/small.lua";

// The editor on a copy of the bundled data, so the tests can change its files.
class DataReloadTest : public EditorWindowFixture {
protected:
    void SetUp() override {
        if (!qtTestApplication())
            GTEST_SKIP() << "no display (run under xvfb-run)";
        // The process id keeps test processes that run side by side out of each other's copy.
        // Removing the folder first clears what an earlier process with the same id may have left.
        root_ = std::filesystem::path(TAMBLO_TEST_OUTPUT_DIR) / "app" /
                ("reload-" + std::to_string(getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "work");
        std::filesystem::copy(TAMBLO_SOURCE_DIR "/data", root_ / "data",
                              std::filesystem::copy_options::recursive);
        std::filesystem::current_path(root_ / "work");
        EditorWindowFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before frame() is used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(frame().openDocument(kSmallLevel));
        view().viewportWindow().setKeepFrames(true);
        view().redraw();
    }
    void TearDown() override {
        EditorWindowFixture::TearDown();
        // Leaves the copy before deleting it, since relative paths cannot be resolved from a
        // working directory that is gone. The error code keeps a failed removal from throwing.
        std::filesystem::current_path(TAMBLO_SOURCE_DIR "/data");
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    void writeData(const std::string& file, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed when the statement ends and the
        // whole text is in the file on return.
        std::ofstream(root_ / "data" / file, std::ios::trunc) << text;
    }
    std::string readData(const std::string& file) {
        std::ifstream in(root_ / "data" / file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Waits (a second at most) for the console line of a reload.
    bool consoleSays(const QString& text) {
        // The wait keeps the event loop running, so notifications and timers are handled between
        // checks. The search covers the whole console text, so the awaited line must be one that
        // was not written before.
        return QTest::qWaitFor([&] { return frame().console().toPlainText().contains(text); },
                               1000);
    }

    // Keeps the order of entries(), so comparing two of these lists checks the order as well as
    // the names.
    std::vector<std::string> staticNames() {
        std::vector<std::string> names;
        for (const auto& [name, entity] : level().statics().entries())
            names.push_back(name);
        return names;
    }
    std::size_t linkCount() {
        std::size_t links = 0;
        level().forEachLink([&links](const auto&...) { ++links; });
        return links;
    }
    // Searches the level anew on each call. Callers ask again after a reload instead of holding on
    // to a reference into the level that was there before.
    trelis::StaticEntity& roadStraight() {
        for (const auto& [name, entity] : level().statics().entries()) {
            auto& placed = static_cast<trelis::StaticEntity&>(*entity);
            if (placed.staticClass().name() == "road_straight")
                return placed;
        }
        throw std::runtime_error("no road_straight in the level");
    }

    std::filesystem::path root_;
};

TEST_F(DataReloadTest,
       AChangedDefinitionFileRebuildsTheLevelOnItKeepingEveryRecordAndTheSelection) {
    const std::vector<std::string> names = staticNames();
    const std::size_t things = level().things().entries().size();
    const std::size_t links = linkCount();
    ASSERT_GT(links, 0u);
    trelis::EditorController* before = app_->document().editorController();
    frame().action(command::linkMode)->trigger();
    // Copied as a string, so it can be compared after the level was rebuilt.
    const std::string selected = roadStraight().name();
    before->setLinkTag(roadStraight().findTagSlot("end"));
    ASSERT_EQ(roadStraight().tagSlots().size(), 2u);

    // A new joint point for the straight road.
    std::string tags = readData("script/tags.lua");
    // find() gives the place of the first letter and "tags = {" is 8 characters long, so the new
    // entry lands directly behind the opening brace.
    tags.insert(tags.find("tags = {") + 8,
                "\n\t{ name='road_straight', tag='middle', pos={0,0,4}, rot={0,0,0,1} },");
    writeData("script/tags.lua", tags);
    ASSERT_TRUE(consoleSays("reload> script/tags.lua changed: data and level reloaded"))
        << frame().console().toPlainText().toStdString();

    // The two slots counted above plus the added "middle".
    EXPECT_EQ(roadStraight().tagSlots().size(), 3u);
    EXPECT_EQ(staticNames(), names);
    EXPECT_EQ(level().things().entries().size(), things);
    EXPECT_EQ(linkCount(), links);
    // The controller is fetched again, so the checks below apply to the one the document has after
    // the reload, whether or not it is the same object.
    trelis::EditorController& after = *app_->document().editorController();
    EXPECT_EQ(after.mode(), trelis::EditorController::linkMode);
    ASSERT_NE(after.linkTag(), nullptr);
    // Owner and tag are compared by name, which holds even when both objects were made anew.
    EXPECT_EQ(after.linkTag()->owner->name(), selected);
    EXPECT_EQ(after.linkTag()->tag->name, "end");
    EXPECT_EQ(view().modeLabel()->text(), "Link");
    view().redraw();
    view().viewportWindow().lastFrame().save(
        QString::fromStdString(outputFile("reload-after-definitions.png")));

    // F5 reads everything again as well, the level as it was.
    frame().action(command::reloadData)->trigger();
    EXPECT_EQ(staticNames(), names);
    EXPECT_EQ(linkCount(), links);
    // The streamed text is evaluated only when the check fails, and then the list has a front().
    EXPECT_TRUE(boxes_.boxes().empty()) << boxes_.boxes().front().text;
}

TEST_F(DataReloadTest, ABrokenFileKeepsThePreviousVersionAndIsReported) {
    const std::vector<std::string> names = staticNames();
    const std::size_t links = linkCount();
    trelis::TextureBundle& textures = *trelis::TextureBundle::pointer();
    // The address is remembered: finding the same one after the failed reload shows that the old
    // texture is still in use.
    const auto* road = textures.getResource("road.png")->object;
    ASSERT_NE(road, nullptr);

    writeData("tex/road.png", "not a picture");
    ASSERT_TRUE(consoleSays("reload> tex/road.png changed: "))
        << frame().console().toPlainText().toStdString();
    EXPECT_TRUE(
        frame().console().toPlainText().contains("error> failed to load texture 'road.png'"));
    EXPECT_EQ(textures.getResource("road.png")->object, road);

    // The table is never closed, so Lua cannot parse the file at all.
    writeData("script/tags.lua", "tags = {");
    ASSERT_TRUE(consoleSays("reload> script/tags.lua changed: the definitions were not reloaded"))
        << frame().console().toPlainText().toStdString();
    EXPECT_EQ(staticNames(), names);
    EXPECT_EQ(linkCount(), links);
    EXPECT_EQ(roadStraight().tagSlots().size(), 2u);

    // F5 tells the user in a message box.
    frame().action(command::reloadData)->trigger();
    // Must be an assertion that ends the test, because back() on an empty list is undefined.
    ASSERT_FALSE(boxes_.boxes().empty());
    EXPECT_THAT(boxes_.boxes().back().text, ::testing::HasSubstr("not reloaded"));
    EXPECT_EQ(staticNames(), names);
}

} // namespace
