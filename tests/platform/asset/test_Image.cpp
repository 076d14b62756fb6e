#include "platform/asset/Image.h"

#include "platform/asset/AssetResult.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace asset {
namespace {

std::string fixture(const char* name) {
    return std::string(TAMBLO_FIXTURES_DIR) + "/asset/" + name;
}

TEST(Image, DecodesPngAndBmpWithTheirTexelsAndAlpha) {
    Image png;
    ASSERT_EQ(Image::readFile(fixture("rgba_4x2.png"), png), gpu::D3D_OK);
    EXPECT_EQ(png.width, 4u);
    EXPECT_EQ(png.height, 2u);
    EXPECT_TRUE(png.hasAlpha);
    ASSERT_EQ(png.rgba.size(), 32u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.rgba.begin(), png.rgba.begin() + 8),
              (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 128}));
    EXPECT_EQ(std::vector<std::uint8_t>(png.rgba.end() - 4, png.rgba.end()),
              (std::vector<std::uint8_t>{130, 140, 150, 160}));

    Image bmp;
    ASSERT_EQ(Image::readFile(fixture("rgb_3x3.bmp"), bmp), gpu::D3D_OK);
    EXPECT_EQ(bmp.width, 3u);
    EXPECT_FALSE(bmp.hasAlpha);
    // Row 1, column 2 of the generated picture: bytes 15, 16, 17 times 9, opaque.
    const std::size_t at = (1 * 3 + 2) * 4;
    EXPECT_EQ(std::vector<std::uint8_t>(bmp.rgba.begin() + at, bmp.rgba.begin() + at + 4),
              (std::vector<std::uint8_t>{135, 144, 153, 255}));
}

TEST(Image, UnreadableFilesFailWithACode) {
    Image image;
    EXPECT_EQ(Image::readFile(fixture("no_such_picture.png"), image), gpu::D3DERR_NOTFOUND);
    EXPECT_EQ(Image::readFile(fixture("corrupt.png"), image), D3DXERR_INVALIDDATA);
    EXPECT_EQ(Image::readFile(fixture("two_materials.x"), image), D3DXERR_INVALIDDATA);
    EXPECT_TRUE(image.rgba.empty());
}

// Headers of a few dozen bytes declaring pictures of gigabytes, and a real
// picture one pixel over the bound: refused from the header alone.
TEST(Image, PictureLargerThanTheBoundIsRefusedBeforeDecoding) {
    const struct {
        const char* file;
        std::uint32_t maxWidth;
        std::uint32_t maxHeight;
    } cases[] = {{"refused/F_tga_10239x45995_20B.tga", 16384, 16384},
                 {"refused/F2_tga_65286x2749_31B.tga", 16384, 16384},
                 {"refused/G_gif_13904x32083_23B.gif", 16384, 16384},
                 {"rgba_4x2.png", 3, 2},
                 {"rgba_4x2.png", 4, 1}};
    for (const auto& c : cases) {
        Image image;
        EXPECT_EQ(Image::readFile(fixture(c.file), image, c.maxWidth, c.maxHeight),
                  gpu::D3DERR_INVALIDCALL)
            << c.file;
        EXPECT_TRUE(image.rgba.empty());
    }
    Image exact;
    EXPECT_EQ(Image::readFile(fixture("rgba_4x2.png"), exact, 4, 2), gpu::D3D_OK);
}

// A 54-byte bitmap header declaring 3584 x 4096 pixels, within any device's
// bound, would decode into 58 MB of nothing.
TEST(Image, FileFarTooShortForItsDeclaredSizeIsRefusedBeforeDecoding) {
    Image image;
    EXPECT_EQ(Image::readFile(fixture("refused/H_bmp_3584x4096_54B.bmp"), image),
              D3DXERR_INVALIDDATA);
    EXPECT_TRUE(image.rgba.empty());
}

TEST(Image, HalvingAveragesTheCoveredPixelsDownToOne) {
    Image image;
    image.width = 3;
    image.height = 1;
    image.rgba = {0, 10, 200, 255, 100, 30, 0, 255, 77, 77, 77, 77};
    const Image half = image.halved();
    EXPECT_EQ(half.width, 1u);
    EXPECT_EQ(half.height, 1u);
    EXPECT_EQ(std::vector<std::uint8_t>(half.rgba.begin(), half.rgba.end()),
              (std::vector<std::uint8_t>{50, 20, 100, 255}));
    EXPECT_EQ(Image::fullMipLevelCount(4, 2), 3u);
    EXPECT_EQ(Image::fullMipLevelCount(1, 1), 1u);
    EXPECT_EQ(Image::fullMipLevelCount(5, 256), 9u);
}

} // namespace
} // namespace asset
