/*
 * Renders an example level to PNG files and judges them by their pixels: readPicture counts those
 * that differ from the clear colour and finds the columns they span. The tests then check size,
 * coverage and margins instead of comparing with a stored image, so small drawing differences do
 * not matter.
 */
#include "CliRun.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <memory>

namespace {

using clitest::kitData;
using clitest::Outcome;
using clitest::run;
using testing::HasSubstr;

struct Picture {
    int width = 0;
    int height = 0;
    // Pixels that are not the editor's clear colour (0x404040), and the columns they span.
    int drawn = 0;
    int left = 0;
    int right = -1;
};

Picture readPicture(const std::string& path) {
    Picture picture;
    int channels = 0;
    // Three channels are asked for whatever the file holds, which is why the loop steps 3 bytes a
    // pixel.
    const std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3), stbi_image_free);
    if (!pixels) {
        // Width 0 makes the caller's size check fail when the file cannot be read.
        return {};
    }
    // Starts past the last column so that min can lower it. A blank picture 320 wide keeps left
    // 320 and right -1, a span of -321.
    picture.left = picture.width;
    for (int i = 0; i < picture.width * picture.height; ++i) {
        const unsigned char* rgb = pixels.get() + 3 * i;
        if (rgb[0] != 0x40 || rgb[1] != 0x40 || rgb[2] != 0x40) {
            ++picture.drawn;
            // The remainder is the column: in a picture 320 wide, pixel 650 is in row 2, column
            // 10.
            picture.left = std::min(picture.left, i % picture.width);
            picture.right = std::max(picture.right, i % picture.width);
        }
    }
    return picture;
}

const std::string small = TAMBLO_SOURCE_DIR "/examples/small.lua";

TEST(RenderCommand, WritesAPictureOfTheAskedSizeThatShowsTheLevel) {
    const std::string output = TAMBLO_TEST_OUTPUT_DIR "/render_small_fit.png";
    const Outcome result =
        run({"render", small, "-o", output, "--size", "320x200", "--data", kitData});
    ASSERT_EQ(result.status, 0) << result.err;
    const Picture fit = readPicture(output);
    EXPECT_EQ(fit.width, 320);
    EXPECT_EQ(fit.height, 200);
    // The whole level in view, across much of the picture but clear of its edges.
    EXPECT_GT(fit.drawn, 320 * 200 / 100);
    // More than 160 columns have to be spanned, and the two checks below keep columns 0 and 319
    // clear.
    EXPECT_GT(fit.right - fit.left, 320 / 2);
    EXPECT_GT(fit.left, 0);
    EXPECT_LT(fit.right, 319);

    // Looking away from the level shows only the clear colour.
    const std::string away = TAMBLO_TEST_OUTPUT_DIR "/render_small_away.png";
    ASSERT_EQ(run({"render", small, "-o", away, "--size", "64x48", "--camera",
                   "0,20,-100,0,20,-200", "--data", kitData})
                  .status,
              0);
    const Picture empty = readPicture(away);
    // Needed beside the next check, since a picture that failed to load would also have 0 drawn
    // pixels.
    EXPECT_EQ(empty.width, 64);
    EXPECT_EQ(empty.drawn, 0);
}

TEST(RenderCommand, WrongOptionsAndUnreadableLevelsExitWithTwo) {
    testsupport::TemporaryFolder folder;
    const std::string output = folder.file("out.png");
    // The first four have a missing output, a zero width, a size that is no size and too few
    // camera numbers; the last is well formed and fails on its level.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"render", small},
          {"render", small, "-o", output, "--size", "0x10"},
          {"render", small, "-o", output, "--size", "wide"},
          {"render", small, "-o", output, "--camera", "1,2,3"},
          {"render", folder.file("absent.lua"), "-o", output, "--data", kitData}}) {
        const Outcome result = run(arguments);
        EXPECT_EQ(result.status, 2) << arguments.back();
        EXPECT_THAT(result.err, HasSubstr("tamblo-cli: "));
    }
    // No case may leave an output file behind, not even an empty one.
    EXPECT_TRUE(folder.entries().empty());
}

} // namespace
