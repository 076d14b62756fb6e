#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kitgen {

// An RGBA colour with components in 0..1.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

Colour mix(const Colour& a, const Colour& b, float t);
Colour scaled(const Colour& c, float factor);

// RGBA picture painted by the texture generators and saved as PNG.
class Image {
public:
    Image(int width, int height, const Colour& fill);

    int width() const { return width_; }
    int height() const { return height_; }

    // Pixel access; x and y wrap around, so painters can tile across the edges.
    Colour at(int x, int y) const;
    void set(int x, int y, const Colour& c);
    // Blends c over the pixel with weight t (0 keeps the pixel, 1 replaces it).
    void blend(int x, int y, const Colour& c, float t);

    // Rectangle [x0, x1) x [y0, y1) in pixels, blended with weight t.
    void fillRect(int x0, int y0, int x1, int y1, const Colour& c, float t = 1.0f);
    // Multiplies every pixel's colour by 1 + amplitude * n, n uniform in [-1, 1).
    void addNoise(std::uint32_t seed, float amplitude);
    // Smooth blotches: value noise on a grid of the given cell size, scaling by 1 +- amplitude.
    void addBlotches(std::uint32_t seed, int cell, float amplitude);

    // Writes the picture as an 8-bit RGBA PNG; throws std::runtime_error on failure.
    void savePng(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};

} // namespace kitgen
