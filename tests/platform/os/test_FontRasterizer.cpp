#include "platform/os/FontRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>

using os::FontRasterizer;

TEST(FontRasterizer, ArialBoldMatchesLiberationSansBold) {
    const auto font = FontRasterizer::open("Arial", 13, true, false);
    ASSERT_TRUE(font);
    EXPECT_NE(font->fileName().find("LiberationSans-Bold."), std::string::npos) << font->fileName();
    EXPECT_FALSE(FontRasterizer::open("Arial", 0, true, false));
}

TEST(FontRasterizer, ExtentsAddUpAndShareOneCellHeight) {
    const auto font = FontRasterizer::open("Arial", 13, false, false);
    ASSERT_TRUE(font);
    const auto blank = font->measure(" ");
    const auto a = font->measure("A");
    const auto b = font->measure("B");
    EXPECT_GT(blank.width, 0);
    EXPECT_GT(a.height, 13); // ascent and descent exceed the character height
    EXPECT_EQ(a.height, blank.height);
    EXPECT_EQ(font->measure("AB").width, a.width + b.width);
    EXPECT_EQ(font->measure("").width, 0);
    EXPECT_LT(font->measure("i").width, font->measure("W").width);
}

TEST(FontRasterizer, DrawsWhiteGlyphsOnABlackCellAndClipsAtTheEdges) {
    const auto font = FontRasterizer::open("Arial", 13, true, false);
    ASSERT_TRUE(font);
    const auto cell = font->measure("H");
    FontRasterizer::Bitmap bitmap(40, 30);
    std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), 0x00FF00FFu);
    font->draw("H", 5, 5, bitmap);

    int lit = 0;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint32_t pixel =
                bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x];
            const bool inCell = x >= 5 && x < 5 + cell.width && y >= 5 && y < 5 + cell.height;
            if (!inCell) {
                EXPECT_EQ(pixel, 0x00FF00FFu) << x << "," << y;
                continue;
            }
            const std::uint32_t grey = pixel & 0xFF;
            EXPECT_EQ(pixel, grey | grey << 8 | grey << 16) << x << "," << y;
            lit += grey == 0xFF;
        }
    EXPECT_GT(lit, 20);

    FontRasterizer::Bitmap small(6, 6);
    font->draw("WW", -8, -8, small); // partly outside: what lies inside is drawn
    font->draw("WW", 4, 4, small);
    EXPECT_TRUE(std::any_of(small.pixels.begin(), small.pixels.end(),
                            [](std::uint32_t p) { return p != 0; }));
}
