#include "tools/kitgen/Image.h"

#include "tools/kitgen/Random.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace kitgen {

Colour mix(const Colour& a, const Colour& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Colour scaled(const Colour& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Image::Image(int width, int height, const Colour& fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

namespace {

int wrap(int v, int size) {
    return ((v % size) + size) % size;
}

} // namespace

Colour Image::at(int x, int y) const {
    return pixels_[static_cast<std::size_t>(wrap(y, height_)) * width_ + wrap(x, width_)];
}

void Image::set(int x, int y, const Colour& c) {
    pixels_[static_cast<std::size_t>(wrap(y, height_)) * width_ + wrap(x, width_)] = c;
}

void Image::blend(int x, int y, const Colour& c, float t) {
    set(x, y, mix(at(x, y), c, t));
}

void Image::fillRect(int x0, int y0, int x1, int y1, const Colour& c, float t) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            blend(x, y, c, t);
        }
    }
}

void Image::addNoise(std::uint32_t seed, float amplitude) {
    Random random(seed);
    for (Colour& c : pixels_) {
        c = scaled(c, 1.0f + amplitude * random.range(-1.0f, 1.0f));
    }
}

void Image::addBlotches(std::uint32_t seed, int cell, float amplitude) {
    // Value noise on a grid that tiles with the picture (cell divides the size).
    const int cellsX = std::max(1, width_ / cell);
    const int cellsY = std::max(1, height_ / cell);
    Random random(seed);
    std::vector<float> grid(static_cast<std::size_t>(cellsX) * cellsY);
    for (float& v : grid) {
        v = random.range(-1.0f, 1.0f);
    }
    auto value = [&](int gx, int gy) {
        return grid[static_cast<std::size_t>(wrap(gy, cellsY)) * cellsX + wrap(gx, cellsX)];
    };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float fx = static_cast<float>(x) / cell;
            const float fy = static_cast<float>(y) / cell;
            const int gx = static_cast<int>(std::floor(fx));
            const int gy = static_cast<int>(std::floor(fy));
            float tx = fx - gx;
            float ty = fy - gy;
            tx = tx * tx * (3.0f - 2.0f * tx);
            ty = ty * ty * (3.0f - 2.0f * ty);
            const float top = value(gx, gy) + (value(gx + 1, gy) - value(gx, gy)) * tx;
            const float bottom =
                value(gx, gy + 1) + (value(gx + 1, gy + 1) - value(gx, gy + 1)) * tx;
            const float n = top + (bottom - top) * ty;
            Colour& c = pixels_[static_cast<std::size_t>(y) * width_ + x];
            c = scaled(c, 1.0f + amplitude * n);
        }
    }
}

namespace {

unsigned char toByte(float v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void appendToBuffer(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

void Image::savePng(const std::string& path) const {
    const bool opaque =
        std::all_of(pixels_.begin(), pixels_.end(), [](const Colour& c) { return c.a >= 1.0f; });
    const int channels = opaque ? 3 : 4;
    std::vector<unsigned char> bytes;
    bytes.reserve(pixels_.size() * channels);
    for (const Colour& c : pixels_) {
        bytes.push_back(toByte(c.r));
        bytes.push_back(toByte(c.g));
        bytes.push_back(toByte(c.b));
        if (!opaque) {
            bytes.push_back(toByte(c.a));
        }
    }
    std::vector<unsigned char> png;
    if (stbi_write_png_to_func(appendToBuffer, &png, width_, height_, channels, bytes.data(),
                               width_ * channels) == 0) {
        throw std::runtime_error("cannot encode '" + path + "'");
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file) {
        throw std::runtime_error("cannot write '" + path + "'");
    }
}

} // namespace kitgen
