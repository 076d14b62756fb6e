#pragma once

#include <cstdint>

namespace kitgen {

// Small seeded generator (xorshift32) so that generated textures are the same on every run.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

    // Uniform in [low, high).
    float range(float low, float high) { return low + (high - low) * unit(); }

private:
    std::uint32_t state_;
};

} // namespace kitgen
