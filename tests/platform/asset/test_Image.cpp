#include "platform/asset/Image.h"

#include "platform/asset/AssetResult.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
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

// Bitmap headers declaring 3584 x 4096 pixels, within any device's bound, with
// no pixels or 1252 bytes of them: either would decode into 58 MB of nothing.
TEST(Image, FileFarTooShortForItsDeclaredSizeIsRefusedBeforeDecoding) {
    for (const char* file :
         {"refused/H_bmp_3584x4096_54B.bmp", "refused/I_bmp_3584x4096_1306B.bmp"}) {
        Image image;
        EXPECT_EQ(Image::readFile(fixture(file), image), D3DXERR_INVALIDDATA) << file;
        EXPECT_TRUE(image.rgba.empty());
    }
}

void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xff);
}

std::string pattern(std::size_t bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes; ++i)
        out += static_cast<char>(i * 37 % 251);
    return out;
}

// An uncompressed bitmap with a grey palette below 16 bits and pixelBytes after the headers.
std::string bitmap(int width, int height, int bits, std::size_t pixelBytes) {
    const std::uint32_t paletteBytes = bits <= 8 ? 4u << bits : 0;
    std::string out = "BM";
    put(out, 54 + paletteBytes + pixelBytes, 4);
    put(out, 0, 4);
    put(out, 54 + paletteBytes, 4);
    for (const auto& [value, bytes] : {std::pair{40, 4},
                                       {width, 4},
                                       {height, 4},
                                       {1, 2},
                                       {bits, 2},
                                       {0, 4},
                                       {0, 4},
                                       {2835, 4},
                                       {2835, 4},
                                       {0, 4},
                                       {0, 4}})
        put(out, static_cast<std::uint32_t>(value), bytes);
    for (std::uint32_t i = 0; i < paletteBytes / 4; ++i)
        put(out, i * 0x010101u, 4);
    return out + pattern(pixelBytes);
}

// A targa of the given type (1 colour-mapped with 256 entries, 2 true colour, 10
// run-length true colour) with dataBytes after the headers.
std::string targa(int type, int width, int height, int bits, std::size_t dataBytes) {
    std::string out;
    for (const auto& [value, bytes] : {std::pair{0, 1},
                                       {type == 1 ? 1 : 0, 1},
                                       {type, 1},
                                       {0, 2},
                                       {type == 1 ? 256 : 0, 2},
                                       {type == 1 ? 24 : 0, 1},
                                       {0, 2},
                                       {0, 2},
                                       {width, 2},
                                       {height, 2},
                                       {bits, 1},
                                       {0, 1}})
        put(out, static_cast<std::uint32_t>(value), bytes);
    if (type == 1)
        out += pattern(256 * 3);
    return out + pattern(dataBytes);
}

// Complete small files of each uncompressed kind decode; the same kinds declaring
// 2000 x 2000 pixels over 4 KB, which the general bound would let through to the
// decoder, are refused for what their pixels need.
TEST(Image, UncompressedFilesAreHeldToTheBytesTheirPixelsNeed) {
    const std::size_t few = 4096;
    const struct {
        const char* what;
        std::string contents;
        std::uint32_t width; // 0: refused
    } cases[] = {
        {"24-bit bitmap", bitmap(5, 3, 24, 16 * 3), 5},
        {"8-bit bitmap", bitmap(5, 3, 8, 8 * 3), 5},
        {"1-bit bitmap", bitmap(9, 2, 1, 4 * 2), 9},
        {"true-colour targa", targa(2, 5, 3, 24, 5 * 3 * 3), 5},
        {"colour-mapped targa", targa(1, 5, 3, 8, 5 * 3), 5},
        // One packet repeating a pixel 15 times.
        {"run-length targa", targa(10, 5, 3, 24, 0) + "\x8e\x01\x02\x03", 5},
        {"portable pixmap", "P6\n5 3\n255\n" + pattern(5 * 3 * 3), 5},
        {"short 24-bit bitmap", bitmap(2000, 2000, 24, few), 0},
        {"short 8-bit bitmap", bitmap(2000, 2000, 8, few), 0},
        {"short true-colour targa", targa(2, 2000, 2000, 24, few), 0},
        {"short colour-mapped targa", targa(1, 2000, 2000, 8, few), 0},
        {"short run-length targa", targa(10, 2000, 2000, 24, few), 0},
        {"short portable pixmap", "P6\n2000 2000\n255\n" + pattern(few), 0},
        // The decoder reads a compression value it does not know as plain rows.
        {"short bitmap of an unknown compression",
         bitmap(2000, 2000, 24, few).replace(30, 4, "\x00\x00\x00\xe1", 4), 0},
    };
    testsupport::TemporaryFolder folder;
    for (const auto& c : cases) {
        Image image;
        EXPECT_EQ(Image::readFile(folder.write("picture", c.contents), image),
                  c.width != 0 ? gpu::D3D_OK : D3DXERR_INVALIDDATA)
            << c.what;
        EXPECT_EQ(image.width, c.width) << c.what;
    }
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
