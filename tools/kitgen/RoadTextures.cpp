#include "tools/kitgen/KitTextures.h"

#include "tools/kitgen/KitDimensions.h"
#include "tools/kitgen/Random.h"

#include <cmath>
#include <functional>

namespace kitgen {

namespace {

const Colour kAsphalt = rgb(68, 68, 72);
const Colour kPaint = rgb(236, 236, 228);
const Colour kYellow = rgb(240, 196, 40);

Image asphalt(int size, std::uint32_t seed) {
    Image image(size, size, kAsphalt);
    image.addBlotches(seed, size / 8, 0.10f);
    image.addBlotches(seed + 1, size / 32, 0.05f);
    image.addNoise(seed + 2, 0.09f);
    return image;
}

// Paints, with a little wear, every pixel whose centre (mapped to units by `toUnits`) lies
// inside `shape`.
void paint(Image& image, std::uint32_t seed, const Colour& colour,
           const std::function<void(float px, float py, float& x, float& z)>& toUnits,
           const std::function<bool(float x, float z)>& shape) {
    Random wear(seed);
    for (int py = 0; py < image.height(); ++py) {
        for (int px = 0; px < image.width(); ++px) {
            float x = 0.0f;
            float z = 0.0f;
            toUnits(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f, x, z);
            const float amount = wear.range(0.75f, 0.95f);
            if (shape(x, z)) {
                image.blend(px, py, colour, amount);
            }
        }
    }
}

bool within(float v, float lo, float hi) {
    return v >= lo && v < hi;
}

// The road texture's frame: x across the asphalt (-3..3), z along one piece (0..8, z = 0 at the
// image's top row, where v = 0).
void roadUnits(const Image& image, float px, float py, float& x, float& z) {
    x = px / static_cast<float>(image.width()) * 2.0f * kLaneHalfWidth - kLaneHalfWidth;
    z = py / static_cast<float>(image.height()) * kPieceLength;
}

// Darker rubbed-in tracks where the wheels run, two in each lane, fading at their sides.
void wheelTracks(Image& image) {
    for (int py = 0; py < image.height(); ++py) {
        for (int px = 0; px < image.width(); ++px) {
            float x = 0.0f;
            float z = 0.0f;
            roadUnits(image, static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f, x, z);
            const float fromTrack = std::abs(std::abs(std::abs(x) - 1.5f) - 0.62f);
            if (fromTrack < 0.25f) {
                image.set(px, py, scaled(image.at(px, py), 0.82f + 0.72f * fromTrack));
            }
        }
    }
}

bool edgeLine(float x) {
    return within(std::abs(x), 2.55f, 2.76f);
}
bool centreDash(float x, float z) {
    return within(x, -0.09f, 0.09f) && within(std::fmod(z, 8.0f), 0.0f, 4.0f);
}

Image road() {
    Image image = asphalt(256, 11);
    wheelTracks(image);
    auto units = [&](float px, float py, float& x, float& z) { roadUnits(image, px, py, x, z); };
    paint(image, 12, kPaint, units,
          [](float x, float z) { return edgeLine(x) || centreDash(x, z); });
    return image;
}

// The road with a chequered start line across and a box for each of the two front grid places.
Image start() {
    Image image = asphalt(256, 21);
    wheelTracks(image);
    auto units = [&](float px, float py, float& x, float& z) { roadUnits(image, px, py, x, z); };
    paint(image, 22, kPaint, units, [](float x, float z) {
        const bool chequer =
            within(z, 3.5f, 4.5f) && (static_cast<int>(std::floor((x + 3.0f) / 0.5f)) +
                                      static_cast<int>(std::floor(z / 0.5f))) %
                                             2 ==
                                         0;
        bool box = false;
        for (float centre : {-1.5f, 1.5f}) {
            const float dx = std::abs(x - centre);
            box = box || (within(z, 1.0f, 2.3f) && within(dx, 0.9f, 1.05f)) ||
                  (within(z, 2.15f, 2.3f) && dx < 1.05f);
        }
        return edgeLine(x) || chequer || box;
    });
    paint(image, 23, rgb(30, 30, 32), units, [](float x, float z) {
        return within(z, 3.5f, 4.5f) && (static_cast<int>(std::floor((x + 3.0f) / 0.5f)) +
                                         static_cast<int>(std::floor(z / 0.5f))) %
                                                2 !=
                                            0;
    });
    return image;
}

// Red and white blocks of one unit each along u; the top face above v = 0.8, the face towards
// the road below it.
Image kerb() {
    Image image(64, 32, rgb(200, 34, 30));
    image.fillRect(32, 0, 64, 32, rgb(236, 232, 226));
    image.fillRect(0, 26, 64, 32, rgb(0, 0, 0), 0.25f);
    image.addBlotches(31, 8, 0.06f);
    image.addNoise(32, 0.05f);
    return image;
}

Image concrete() {
    Image image(128, 128, rgb(158, 156, 148));
    image.addBlotches(41, 32, 0.08f);
    image.addBlotches(42, 8, 0.04f);
    image.addNoise(43, 0.07f);
    // Formwork joints every half texture.
    for (int i : {0, 64}) {
        image.fillRect(i, 0, i + 2, 128, rgb(90, 88, 84), 0.6f);
        image.fillRect(0, i, 128, i + 2, rgb(90, 88, 84), 0.6f);
    }
    Random pores(44);
    for (int i = 0; i < 120; ++i) {
        image.blend(static_cast<int>(pores.next() % 128), static_cast<int>(pores.next() % 128),
                    rgb(70, 70, 66), 0.7f);
    }
    return image;
}

// Square paving slabs, each with its own shade, and dark joints.
Image pavement() {
    Image image(128, 128, rgb(186, 178, 160));
    Random shade(51);
    for (int ty = 0; ty < 4; ++ty) {
        for (int tx = 0; tx < 4; ++tx) {
            image.fillRect(tx * 32, ty * 32, tx * 32 + 32, ty * 32 + 32, rgb(150, 140, 124),
                           shade.range(0.0f, 0.35f));
            image.fillRect(tx * 32, ty * 32, tx * 32 + 32, ty * 32 + 2, rgb(96, 90, 80), 0.8f);
            image.fillRect(tx * 32, ty * 32, tx * 32 + 2, ty * 32 + 32, rgb(96, 90, 80), 0.8f);
        }
    }
    image.addNoise(52, 0.06f);
    return image;
}

// The frame of a 16 x 16 top: x from -8 to 8 left to right, z from 16 at the top row to 0.
void squareUnits(const Image& image, float px, float py, float& x, float& z) {
    x = px / static_cast<float>(image.width()) * kJunctionSize - kJunctionSize / 2;
    z = kJunctionSize - py / static_cast<float>(image.height()) * kJunctionSize;
}

// A junction top: the through road along z, arms to the right (and left for a crossing), the
// side roads giving way at dashed lines; a crossing's middle is a yellow hatched box.
Image junction(bool crossing, std::uint32_t seed) {
    Image image = asphalt(256, seed);
    auto units = [&](float px, float py, float& x, float& z) { squareUnits(image, px, py, x, z); };
    paint(image, seed + 1, kPaint, units, [crossing](float x, float z) {
        const float side = z - 8.0f; // across the side arms
        bool lines = false;
        // Edge lines of the through road, open where an arm joins.
        for (float s : {-1.0f, 1.0f}) {
            const bool open = (s > 0 || crossing) && std::abs(side) < 3.0f;
            lines = lines || (edgeLine(x) && x * s > 0 && !open);
        }
        // The arms' edge lines, centre dashes and give-way lines.
        const bool rightArm = x > 3.0f;
        const bool leftArm = crossing && x < -3.0f;
        if (rightArm || leftArm) {
            const float along = std::abs(x) - 3.0f; // 0 at the box, 5 at the piece edge
            lines = lines || edgeLine(side) ||
                    (within(side, -0.09f, 0.09f) && within(along, 1.0f, 4.0f));
            lines = lines || (within(along, 0.25f, 0.5f) && std::abs(side) < 2.55f &&
                              std::fmod(side + 3.0f, 0.8f) < 0.45f);
        }
        // The through road's centre line: the dash the previous piece leads into, a short one
        // before the far end, and for a T-junction the dashes straight through.
        const bool centre = within(x, -0.09f, 0.09f);
        lines = lines || (centre && (within(z, 0.0f, 4.0f) || within(z, 12.0f, 15.0f) ||
                                     (!crossing && within(z, 8.0f, 11.0f))));
        if (crossing && std::abs(side) >= 3.0f) {
            const float along = std::abs(side) - 3.0f;
            lines = lines || (within(along, 0.25f, 0.5f) && std::abs(x) < 2.55f &&
                              std::fmod(x + 3.0f, 0.8f) < 0.45f);
        }
        return lines;
    });
    if (crossing) {
        paint(image, seed + 2, kYellow, units, [](float x, float z) {
            const float side = z - 8.0f;
            const float ax = std::abs(x);
            const float as = std::abs(side);
            if (ax >= 2.9f || as >= 2.9f) {
                return false;
            }
            const bool border = ax > 2.7f || as > 2.7f;
            const bool hatch = std::abs(std::fmod(x + side + 30.0f, 1.5f) - 0.75f) < 0.08f ||
                               std::abs(std::fmod(x - side + 30.0f, 1.5f) - 0.75f) < 0.08f;
            return border || hatch;
        });
    }
    return image;
}

// The platform: paler asphalt, a yellow line inside the rim, hatched corners, and a row of
// parking bays across the middle.
Image plaza() {
    Image image(256, 256, rgb(92, 92, 96));
    image.addBlotches(61, 32, 0.08f);
    image.addNoise(62, 0.08f);
    auto units = [&](float px, float py, float& x, float& z) { squareUnits(image, px, py, x, z); };
    paint(image, 63, kYellow, units, [](float x, float z) {
        const float ax = std::abs(x);
        const float az = std::abs(z - 8.0f);
        // The line follows the rim and breaks where the roads come in.
        const bool rim = (within(ax, 6.6f, 6.85f) && ax >= az && az >= 3.0f) ||
                         (within(az, 6.6f, 6.85f) && az >= ax && ax >= 3.0f);
        const bool corner = ax > 3.2f && az > 3.2f && std::max(ax, az) < 6.6f &&
                            std::fmod(x + z + 32.0f, 1.2f) < 0.35f;
        return rim || corner;
    });
    paint(image, 64, kPaint, units, [](float x, float z) {
        const float az = z - 8.0f;
        const bool bayLines = std::abs(az) < 2.5f && std::abs(x) < 5.05f &&
                              std::abs(std::fmod(x + 5.0f + 25.0f, 2.5f)) < 0.15f;
        const bool middle = std::abs(x) < 5.05f && within(std::abs(az), 0.0f, 0.08f);
        return bayLines || middle;
    });
    return image;
}

// Concrete barrier: v runs across its profile (0 at one foot, 0.5 along the top, 1 at the other
// foot); red and white stripes lean across the upper faces.
Image barrier() {
    Image image(128, 64, rgb(170, 168, 160));
    image.addBlotches(71, 16, 0.07f);
    for (int y = 0; y < 64; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / 64.0f;
        const float fromTop = std::abs(v - 0.5f);
        for (int x = 0; x < 128; ++x) {
            if (fromTop < 0.16f) {
                const bool red =
                    std::fmod(static_cast<float>(x) + static_cast<float>(y) * 1.5f, 32.0f) < 16.0f;
                image.blend(x, y, red ? rgb(196, 36, 30) : rgb(240, 238, 232), 0.92f);
            } else if (fromTop > 0.44f) {
                image.blend(x, y, rgb(80, 74, 64), 0.5f); // dirt at the foot
            }
        }
    }
    image.addNoise(72, 0.06f);
    return image;
}

} // namespace

std::vector<NamedImage> roadTextures() {
    std::vector<NamedImage> images;
    images.emplace_back("barrier.png", barrier());
    images.emplace_back("concrete.png", concrete());
    images.emplace_back("junction_t.png", junction(false, 81));
    images.emplace_back("junction_x.png", junction(true, 91));
    images.emplace_back("kerb.png", kerb());
    images.emplace_back("pavement.png", pavement());
    images.emplace_back("plaza.png", plaza());
    images.emplace_back("road.png", road());
    images.emplace_back("start.png", start());
    return images;
}

} // namespace kitgen
