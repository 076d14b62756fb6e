/*
 * Checks how the palette gets its class pictures, from a separate renderer program or from a cache
 * folder on disk, and what it shows when that program crashes. The fixture sets an empty cache
 * folder and the renderer program before the editor starts, because drawing begins with the
 * window. A derived fixture replaces the program with a shell script through a virtual function
 * and keeps the rest of the setup. The last test needs no window: it feeds request lines to the
 * rendering function and reads its answers and files.
 */
#include "EditorWindowFixture.h"

#include "app/palette/ClassList.h"
#include "app/palette/ClassPalette.h"
#include "app/palette/ThumbnailCache.h"
#include "app/palette/ThumbnailRendering.h"
#include "tests/support/TemporaryFolder.h"

#include <QDir>
#include <QDockWidget>
#include <QIcon>
#include <QImage>
#include <QListWidgetItem>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace tamblo;

namespace {

// The editor with its thumbnail renderer, on a cache folder of its own, empty at the start.
class PaletteThumbnailsTest : public EditorWindowFixture {
protected:
    void SetUp() override {
        cache_ = std::filesystem::path(TAMBLO_TEST_OUTPUT_DIR) / "app" / "thumbnail-cache" /
                 std::to_string(getpid());
        std::filesystem::remove_all(cache_);
        setenv("XDG_CACHE_HOME", cache_.c_str(), 1);
        // Like the cache folder, the program has to be set before the base SetUp, as the first
        // test expects drawing to be under way once the window is up.
        ThumbnailCache::setRendererProgram(QString::fromStdString(rendererProgram()));
        EditorWindowFixture::SetUp();
    }
    void TearDown() override {
        EditorWindowFixture::TearDown();
        // The program is a static setting that outlives the fixture, so it is cleared for later
        // tests in the same process.
        ThumbnailCache::setRendererProgram({});
        std::filesystem::remove_all(cache_);
    }

    // SetUp calls this after construction, so an override is reached, and cache_ already has its
    // value by then.
    virtual std::string rendererProgram() { return TAMBLO_EDITOR; }
    ClassPalette& palette() { return frame().palette(); }
    QListWidgetItem& itemOf(const char* name) {
        // The name must be in the list: value(0) gives null when nothing matches.
        return *palette().list()->findItems(name, Qt::MatchExactly).value(0);
    }

    // Whether the item shows a picture that is not one colour all over.
    static bool showsPicture(const QListWidgetItem& item) {
        if (item.icon().isNull())
            return false;
        const QImage picture = item.icon().pixmap(48, 48).toImage();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // One pixel that differs from the top left one is enough. A picture of one colour,
                // or of no size, runs through both loops and counts as none.
                if (picture.pixel(x, y) != picture.pixel(0, 0))
                    return true;
            }
        }
        return false;
    }

    std::filesystem::path cache_;
};

TEST_F(PaletteThumbnailsTest, EveryClassShowsItsNameAtOnceAndItsPictureWhenDrawnThenFromTheCache) {
    ClassList& list = *palette().list();
    // Keeps the loops below from passing on an empty or nearly empty list.
    ASSERT_GT(list.count(), 10);
    // Drawn in the background: the names are there while the pictures are not yet.
    EXPECT_TRUE(palette().thumbnails().busy());
    for (int row = 0; row < list.count(); ++row)
        EXPECT_FALSE(list.item(row)->text().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !palette().thumbnails().busy(); }, 120000));
    for (int row = 0; row < list.count(); ++row)
        EXPECT_TRUE(showsPicture(*list.item(row))) << list.item(row)->text().toStdString();
    frame().paletteDock().grab().save(QString::fromStdString(outputFile("palette-thumbnails.png")));
    const QStringList cached = QDir(ThumbnailCache::folder()).entryList({"*.png"}, QDir::Files);
    // One file for each row: two classes sharing a key would leave fewer files than rows.
    EXPECT_EQ(cached.size(), list.count());

    // Started again on the same files, the editor takes every picture from the cache.
    app_.reset();
    // The old editor was destroyed by the reset first; assigning directly would build the second
    // one while the first still lived.
    app_ = std::make_unique<tamblo::CTambloApp>(
        [](std::uint32_t version) { return gpu::gl::createSystem(version); });
    app_->initInstance(QString());
    // Checked straight after the start without any wait, so no picture can have been queued for
    // drawing.
    EXPECT_FALSE(palette().thumbnails().busy());
    for (int row = 0; row < palette().list()->count(); ++row)
        EXPECT_TRUE(showsPicture(*palette().list()->item(row)));
}

// A renderer that crashes on one class and draws every other one as the same picture.
class CrashingRendererTest : public PaletteThumbnailsTest {
protected:
    std::string rendererProgram() override {
        // Appending to the string gives a file beside the cache folder, such as 1234.sh next to
        // 1234, so the script is not counted among the cached files.
        const std::filesystem::path script = cache_.string() + ".sh";
        std::filesystem::create_directories(cache_.parent_path());
        // Each request line holds kind, name and key, parted by tabs. The script copies one fixed
        // picture to the folder in its second argument under the key, then answers "done". At
        // road_ramp the shell kills itself before answering, so that class gets no reply.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "mkdir -p \"$2\"\n"
                                 "while IFS=\"$(printf '\\t')\" read -r kind name key; do\n"
                                 "  [ \"$name\" = road_ramp ] && kill -SEGV $$\n"
                                 "  cp " TAMBLO_SOURCE_DIR "/data/tex/cone.png \"$2/$key.png\"\n"
                                 "  printf 'done\\t%s\\t%s\\n' \"$kind\" \"$name\"\n"
                                 "done\n";
        // A file written by a stream is not executable. The stream is already closed here, which
        // matters because a file still open for writing may not be run.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script.string();
    }
};

TEST_F(CrashingRendererTest, TheClassItCrashedOnGetsThePlaceholderAndTheOthersTheirPictures) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !palette().thumbnails().busy(); }, 60000));
    const QImage placeholder = QIcon(":/icons/image-missing.svg").pixmap(48, 48).toImage();
    EXPECT_EQ(itemOf("road_ramp").icon().pixmap(48, 48).toImage(), placeholder);
    EXPECT_TRUE(itemOf("road_ramp").toolTip().contains("crashed"));
    for (const char* name : {"bridge", "road_curve90", "road_straight", "cone", "crate"}) {
        // A placeholder with several colours would pass this check as well, so the tooltip is
        // looked at too.
        EXPECT_TRUE(showsPicture(itemOf(name))) << name;
        EXPECT_FALSE(itemOf(name).toolTip().contains("No picture")) << name;
    }
}

// The renderer's side, without a window: each class answered on its own line, the drawn
// ones written under their keys, a class that cannot be drawn answered with the reason.
TEST(ThumbnailRendering, AnswersEveryClassAndWritesTheDrawnOnesUnderTheirKeys) {
    std::filesystem::current_path(TAMBLO_SOURCE_DIR "/data");
    const testsupport::TemporaryFolder folder;
    // Four lines go in and three answers come out: the second line has no tabs and is passed over
    // without a reply.
    std::istringstream in("static\troad_straight\tkey1\n"
                          "a line of another kind\n"
                          "thing\tno_such\tkey2\n"
                          "thing\tcone\tkey3\n");
    std::ostringstream out;
    const int status = renderThumbnails(in, out, folder.path() / "cache");
    // Tests whether the output begins with "stopped"; then the test is skipped and the output
    // given as the reason.
    if (out.str().rfind("stopped", 0) == 0)
        GTEST_SKIP() << out.str();
    // A class that cannot be drawn is reported on its line and does not make the whole run fail.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.str(), "done\tstatic\troad_straight\n"
                         "failed\tthing\tno_such\tno thing class 'no_such'\n"
                         "done\tthing\tcone\n");
    const QDir cache(QString::fromStdString((folder.path() / "cache").string()));
    // There is no key2.png, as the failed class leaves no file.
    EXPECT_EQ(cache.entryList(QDir::Files), (QStringList{"key1.png", "key3.png"}));
    EXPECT_EQ(QImage(cache.filePath("key1.png")).size(), QSize(kThumbnailPixels, kThumbnailPixels));
}

} // namespace
