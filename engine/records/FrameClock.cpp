/*
 * Counts frames and measures time from baseTime: 12.5 with base 10 gives 2.5.
 */
#include "engine/records/FrameClock.h"

namespace trelis {

void FrameClock::advance(double applicationTime, double elapsedSeconds) noexcept {
    time = applicationTime - baseTime;
    elapsed = elapsedSeconds;
    ++frameNumber;
}

} // namespace trelis
