#include "editor/picture/ClassThumbnail.h"
#include "host/OffscreenHost.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace trelis;

namespace {

constexpr int kPixels = 96;

// The bundled data copied, with a thing class "ghost" whose mesh file does not exist; the
// engine on headless OpenGL reading it.
class ClassThumbnailTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(TAMBLO_SOURCE_DIR "/data", folder.path() / "data",
                              std::filesystem::copy_options::recursive);
        std::ofstream(folder.path() / "data/script/meshes.lua", std::ios::app)
            << "thingMeshes[#thingMeshes + 1] = { name='ghost', parts={\n"
               "\t{ texture='cone.png', fx='lit.fx', layer=0 } } }\n";
        std::filesystem::current_path(folder.path() / "data");
        std::string error;
        offscreen = OffscreenHost::start(kPixels, kPixels, error);
        if (!offscreen)
            GTEST_SKIP() << error;
    }
    void TearDown() override {
        offscreen.reset();
        std::filesystem::current_path(TAMBLO_SOURCE_DIR "/data");
    }

    testsupport::TemporaryFolder folder;
    std::unique_ptr<OffscreenHost> offscreen;
};

// How many pixels differ from the top left one (the background).
int drawnPixels(const gpu::Image& picture) {
    int drawn = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            drawn += picture.pixel(x, y) != picture.pixel(0, 0);
    }
    return drawn;
}

TEST_F(ClassThumbnailTest, AStaticAndAThingAreDrawnFillingTheMiddleOfThePicture) {
    for (const auto& [kind, name] : {std::pair{ClassThumbnail::Kind::staticClass, "road_straight"},
                                     std::pair{ClassThumbnail::Kind::thingClass, "cone"}}) {
        SCOPED_TRACE(name);
        const ClassThumbnail thumbnail(*offscreen, kind, name);
        EXPECT_EQ(thumbnail.error(), "");
        const gpu::Image& picture = thumbnail.picture();
        ASSERT_EQ(picture.width, kPixels);
        ASSERT_EQ(picture.height, kPixels);
        EXPECT_NE(picture.pixel(kPixels / 2, kPixels / 2), picture.pixel(0, 0));
        // Framed by its bounding sphere: a good part of the picture, not all of it.
        const int drawn = drawnPixels(picture);
        EXPECT_GT(drawn, kPixels * kPixels / 10);
        EXPECT_LT(drawn, kPixels * kPixels);
    }
}

TEST_F(ClassThumbnailTest, AClassThatCannotBeShownGivesTheReasonAndNoPicture) {
    const struct {
        ClassThumbnail::Kind kind;
        const char* name;
        const char* reason;
    } cases[] = {
        {ClassThumbnail::Kind::thingClass, "ghost", "ghost.x"},
        {ClassThumbnail::Kind::staticClass, "no_such", "no static class 'no_such'"},
        // A thing's name is not a static class's.
        {ClassThumbnail::Kind::staticClass, "cone", "no static class 'cone'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClassThumbnail thumbnail(*offscreen, c.kind, c.name);
        EXPECT_NE(thumbnail.error().find(c.reason), std::string::npos) << thumbnail.error();
        EXPECT_TRUE(thumbnail.picture().rgba.empty());
    }
    // The engine is left as it was: the next class draws.
    const ClassThumbnail after(*offscreen, ClassThumbnail::Kind::thingClass, "cone");
    EXPECT_EQ(after.error(), "");
    EXPECT_GT(drawnPixels(after.picture()), 0);
}

} // namespace
