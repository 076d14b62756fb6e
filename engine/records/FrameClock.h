#pragma once

#include "engine/records/ProcessWide.h"

#include <cstdint>

namespace trelis {

// The engine's clock, advanced once at the start of every rendered frame.
// Its frame number is the program's one-frame stamp: a stamp equals it only
// during the frame in which the stamp was written.
class FrameClock : public ProcessWide<FrameClock> {
public:
    // Starts a frame: time = applicationTime - baseTime, elapsed as given,
    // frame number + 1.
    void advance(double applicationTime, double elapsedSeconds) noexcept;

    double baseTime = 0.0;
    double time = 0.0;
    double elapsed = 0.0;
    std::int32_t frameNumber = 0;
};

} // namespace trelis
