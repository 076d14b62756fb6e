/*
 * Paints the prop, car, banner and overlay pictures in code and returns them with their file
 * names. Each painter starts from a filled image and lays shapes over it, so later steps cover
 * earlier ones and the order matters. Noise comes last where it is used, so that it roughens
 * everything below it. The random seeds are constants, which ties each picture to its own fixed
 * pattern.
 */
#include "tools/kitgen/KitTextures.h"

#include "tools/kitgen/Random.h"

#include <array>
#include <cmath>

namespace kitgen {

namespace {

// Brushed steel with a rivet in each corner.
Image metal() {
    Image image(64, 64, rgb(118, 128, 138));
    Random streaks(101);
    for (int y = 0; y < 64; ++y) {
        // One shade for the whole row makes the streaks run across the picture.
        const float shade = streaks.range(-0.06f, 0.06f);
        for (int x = 0; x < 64; ++x) {
            image.set(x, y, scaled(image.at(x, y), 1.0f + shade));
        }
    }
    image.addNoise(102, 0.04f);
    for (const auto& [cx, cy] :
         {std::pair{6, 6}, std::pair{57, 6}, std::pair{6, 57}, std::pair{57, 57}}) {
        image.fillRect(cx - 2, cy - 2, cx + 2, cy + 2, rgb(70, 76, 84));
        // Lightens the upper left quarter of the rivet: for the centre at 6 the dark square covers
        // 4 to 7 and the light one 4 to 5.
        image.fillRect(cx - 2, cy - 2, cx, cy, rgb(190, 198, 206));
    }
    return image;
}

// Four boards with grain, a darker frame and a diagonal brace, nailed at the ends.
Image crate() {
    const int size = 128;
    Image image(size, size, rgb(176, 128, 72));
    Random grain(111);
    // Four boards of 32 rows fill the 128; each draws its own tint and phase, so no grain line
    // runs on into the next board.
    for (int board = 0; board < 4; ++board) {
        const float tint = grain.range(0.85f, 1.1f);
        const float phase = grain.range(0.0f, 6.28f);
        for (int y = board * 32; y < board * 32 + 32; ++y) {
            for (int x = 0; x < size; ++x) {
                // The outer sine repeats about every 7 rows (6.28 / 0.9), which gives the grain
                // lines; the inner one bends them by up to 3 radians along x. The result of 0 to 1
                // becomes a brightness of 0.88 to 1 times the tint.
                const float ring =
                    0.5f + 0.5f * std::sin(static_cast<float>(y) * 0.9f +
                                           std::sin(static_cast<float>(x) * 0.05f + phase) * 3.0f);
                image.set(x, y, scaled(rgb(176, 128, 72), tint * (0.88f + 0.12f * ring)));
            }
        }
        image.fillRect(0, board * 32, size, board * 32 + 2, rgb(60, 40, 20), 0.8f);
    }
    const Colour frame = rgb(120, 82, 44);
    // The frame goes over the finished boards at weight 0.9, so a tenth of the grain still shows.
    image.fillRect(0, 0, size, 14, frame, 0.9f);
    image.fillRect(0, size - 14, size, size, frame, 0.9f);
    image.fillRect(0, 0, 14, size, frame, 0.9f);
    image.fillRect(size - 14, 0, size, size, frame, 0.9f);
    for (int i = 0; i < size; ++i) {
        for (int w = -7; w <= 7; ++w) {
            // i + w runs from -7 to 134 and relies on the wrapping of y. The pixels that wrap have
            // x below 7 or above 120, where the frame already has this colour, so no stray marks
            // appear.
            image.blend(i, i + w, frame, 0.9f);
        }
    }
    for (const auto& [cx, cy] :
         {std::pair{7, 7}, std::pair{120, 7}, std::pair{7, 120}, std::pair{120, 120}}) {
        image.fillRect(cx - 2, cy - 2, cx + 2, cy + 2, rgb(50, 50, 55));
    }
    image.addNoise(112, 0.06f);
    return image;
}

// A painted steel drum seen from the side: ribs, rims, and a yellow hazard band.
Image barrel() {
    Image image(64, 128, rgb(176, 34, 28));
    image.addBlotches(121, 16, 0.06f);
    // Each rib is four dark rows, the first of them lightened as an edge catching the light.
    for (int y : {4, 40, 84, 120}) {
        image.fillRect(0, y, 64, y + 4, rgb(110, 20, 16), 0.8f);
        image.fillRect(0, y, 64, y + 1, rgb(230, 120, 110), 0.4f);
    }
    image.fillRect(0, 56, 64, 72, rgb(240, 196, 40), 0.95f);
    for (int x = 0; x < 64; x += 16) {
        for (int y = 56; y < 72; ++y) {
            // The stripe moves one pixel to the right every two rows, 7 by the last row. The
            // rightmost one then ends at column 60, inside the picture, and the spacing of 16
            // divides 64, so the pattern continues around the drum.
            image.fillRect(x + (y - 56) / 2, y, x + (y - 56) / 2 + 6, y + 1, rgb(30, 30, 30), 0.9f);
        }
    }
    image.addNoise(122, 0.05f);
    return image;
}

Image barrelLid() {
    Image image(64, 64, rgb(150, 30, 24));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The centre of 64 pixels numbered 0 to 63 is 31.5.
            const float dx = static_cast<float>(x) - 31.5f;
            const float dy = static_cast<float>(y) - 31.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Darkens the outer edge and a thin ring between radius 18.8 and 21.2. The dark spot
            // painted next stays just inside that ring.
            if (r > 28.0f || std::abs(r - 20.0f) < 1.2f) {
                image.set(x, y, rgb(100, 18, 14));
            }
            const float bx = static_cast<float>(x) - 44.0f;
            const float by = static_cast<float>(y) - 24.0f;
            if (bx * bx + by * by < 16.0f) {
                image.set(x, y, rgb(40, 40, 44));
            }
        }
    }
    image.addNoise(131, 0.05f);
    return image;
}

// v from the tip (0) to the foot (0.9), a black base plate below.
Image cone() {
    Image image(32, 64, rgb(250, 110, 20));
    image.fillRect(0, 22, 32, 35, rgb(240, 240, 236));
    // Row 58 of 64 is v = 0.906, just past the foot of the sides at 0.9, so the black does not
    // show on them.
    image.fillRect(0, 58, 32, 64, rgb(28, 28, 30));
    image.addNoise(141, 0.04f);
    return image;
}

Image lamp() {
    Image image(32, 32, rgb(255, 236, 180));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float dx = (static_cast<float>(x) - 15.5f) / 16.0f;
            const float dy = (static_cast<float>(y) - 15.5f) / 16.0f;
            // The squared distance keeps the middle pale and turns amber quickly near the edge. In
            // the corners it reaches about 1.9, so it is capped at 1 for mix.
            image.set(
                x, y,
                mix(rgb(255, 250, 235), rgb(240, 190, 90), std::min(1.0f, dx * dx + dy * dy)));
        }
    }
    return image;
}

// Rubber with chevron tread blocks; u runs around the tyre, v across its width.
Image tyre() {
    Image image(64, 64, rgb(34, 34, 36));
    for (int y = 0; y < 64; ++y) {
        // Every three rows away from the middle shift the blocks by one pixel, which bends them
        // into a V. The period of 8 divides 64, so the tread closes where u wraps.
        const int offset = std::abs(y - 32) / 3;
        for (int x = 0; x < 64; ++x) {
            if ((x + offset) % 8 < 3 && y > 6 && y < 58) {
                image.set(x, y, rgb(18, 18, 20));
            }
        }
    }
    image.fillRect(0, 0, 64, 4, rgb(52, 52, 54));
    image.fillRect(0, 60, 64, 64, rgb(52, 52, 54));
    image.addNoise(151, 0.08f);
    return image;
}

// A wheel face: rubber sidewall outside, a five-spoke silver rim inside.
Image rim() {
    Image image(128, 128, rgb(34, 34, 36));
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const float dx = static_cast<float>(x) - 63.5f;
            const float dy = static_cast<float>(y) - 63.5f;
            // Radius as a share of half the picture, which sets the zones: rim up to 0.62, a grey
            // edge up to 0.66, and the rubber of the first fill beyond.
            const float r = std::sqrt(dx * dx + dy * dy) / 64.0f;
            const float angle = std::atan2(dy, dx);
            if (r < 0.62f) {
                // The cosine peaks five times per turn and stays above 0.55 for about 11 degrees
                // to either side, so a spoke is some 23 degrees wide. The two radius tests join
                // the spokes at the hub and at the outer ring.
                const bool spoke = std::cos(5.0f * angle) > 0.55f || r < 0.16f || r > 0.55f;
                image.set(x, y, spoke ? rgb(196, 200, 208) : rgb(40, 42, 46));
                if (r < 0.06f) {
                    image.set(x, y, rgb(120, 124, 130));
                }
            } else if (r < 0.66f) {
                image.set(x, y, rgb(90, 92, 96));
            }
        }
    }
    image.addNoise(161, 0.04f);
    return image;
}

// Yellow paint with two black stripes and panel seams.
Image buggy() {
    Image image(128, 128, rgb(246, 190, 24));
    // The stripes mirror each other about column 64: 44 to 56 and 72 to 84.
    image.fillRect(44, 0, 56, 128, rgb(24, 24, 26));
    image.fillRect(72, 0, 84, 128, rgb(24, 24, 26));
    image.fillRect(0, 63, 128, 65, rgb(150, 110, 10), 0.7f);
    image.fillRect(0, 0, 128, 1, rgb(150, 110, 10), 0.7f);
    image.addBlotches(171, 32, 0.04f);
    image.addNoise(172, 0.03f);
    return image;
}

// A 5 x 7 pixel font for the banner's word.
const std::array<const char*, 7>& glyph(char c) {
    static const std::array<const char*, 7> s = {".####", "#....", "#....", ".###.",
                                                 "....#", "....#", "####."};
    static const std::array<const char*, 7> t = {"#####", "..#..", "..#..", "..#..",
                                                 "..#..", "..#..", "..#.."};
    static const std::array<const char*, 7> a = {".###.", "#...#", "#...#", "#####",
                                                 "#...#", "#...#", "#...#"};
    static const std::array<const char*, 7> r = {"####.", "#...#", "#...#", "####.",
                                                 "#.#..", "#..#.", "#...#"};
    switch (c) {
    case 'S':
        return s;
    case 'T':
        return t;
    case 'A':
        return a;
    // Any other letter is drawn as R, so a new word needs its letters added as tables and cases.
    default:
        return r;
    }
}

// Chequered ends and "START" in white on red in the middle.
Image banner() {
    Image image(256, 64, rgb(200, 30, 30));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 256; ++x) {
            if (x < 64 || x >= 192) {
                // Squares of 16 pixels, light where column and row number add up to an even
                // number.
                image.set(x, y, (x / 16 + y / 16) % 2 == 0 ? rgb(245, 245, 245) : rgb(20, 20, 20));
            }
        }
    }
    const char* word = "START";
    const int scale = 4;
    // Five letters of 6 columns less the last gap are 29 columns, 116 pixels at scale 4. Half of
    // that left of 128 is 70, so the word spans 70 to 186, inside the red field from 64 to 192.
    const int left = 128 - (5 * 6 - 1) * scale / 2;
    for (int i = 0; i < 5; ++i) {
        const auto& rows = glyph(word[i]);
        for (int gy = 0; gy < 7; ++gy) {
            for (int gx = 0; gx < 5; ++gx) {
                if (rows[gy][gx] == '#') {
                    const int x = left + (i * 6 + gx) * scale;
                    // Seven rows of 4 pixels from 18 end at 46, which leaves 18 above and below.
                    const int y = 18 + gy * scale;
                    image.fillRect(x, y, x + scale, y + scale, rgb(250, 250, 250));
                }
            }
        }
    }
    image.fillRect(0, 0, 256, 3, rgb(40, 40, 40));
    image.fillRect(0, 61, 256, 64, rgb(40, 40, 40));
    return image;
}

// The overlay's axis colours: red, green and blue thirds.
Image axisColours() {
    // The fill supplies the red third. No noise is added, so each third stays one flat colour.
    Image image(96, 32, rgb(230, 40, 40));
    image.fillRect(32, 0, 64, 32, rgb(40, 210, 40));
    image.fillRect(64, 0, 96, 32, rgb(50, 80, 240));
    return image;
}

} // namespace

// The names become the file names below tex/, so they have to match the textures the class parts
// ask for.
std::vector<NamedImage> propTextures() {
    std::vector<NamedImage> images;
    images.emplace_back("banner.png", banner());
    images.emplace_back("barrel.png", barrel());
    images.emplace_back("barrel_lid.png", barrelLid());
    images.emplace_back("buggy.png", buggy());
    images.emplace_back("cone.png", cone());
    images.emplace_back("crate.png", crate());
    images.emplace_back("lamp.png", lamp());
    images.emplace_back("metal.png", metal());
    images.emplace_back("rgb.png", axisColours());
    images.emplace_back("rim.png", rim());
    images.emplace_back("tyre.png", tyre());
    return images;
}

} // namespace kitgen
