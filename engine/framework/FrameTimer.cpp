/*
 * Derives an application time by subtracting a base time from a clock. Stopping freezes the
 * reading, and starting again shifts the base so that the pause is not counted.
 */
#include "engine/framework/FrameTimer.h"

namespace trelis {

FrameTimer::FrameTimer(const os::Clock& clock) : clock_(&clock) {}

FrameTimer& FrameTimer::instance() {
    static FrameTimer timer;
    return timer;
}

double FrameTimer::now() const {
    // A stop time of 0.0 means that none is set, so the clock is read.
    return stopTime_ != 0.0 ? stopTime_ : clock_->seconds();
}

double FrameTimer::execute(Command command) {
    switch (command) {
    case Command::Reset: {
        const double time = now();
        baseTime_ = time;
        lastElapsedTime_ = time;
        stopTime_ = 0.0;
        stopped_ = false;
        return 0.0;
    }
    case Command::Start: {
        const double time = clock_->seconds();
        // With base 10, stopped at 15 and started at 20, the base becomes 15 and the application
        // time goes on from 5.
        if (stopped_)
            baseTime_ += time - stopTime_;
        stopTime_ = 0.0;
        lastElapsedTime_ = time;
        stopped_ = false;
        return 0.0;
    }
    case Command::Stop:
        if (!stopped_) {
            const double time = now();
            stopTime_ = time;
            lastElapsedTime_ = time;
            stopped_ = true;
        }
        return 0.0;
    case Command::Advance:
        stopTime_ += 0.1;
        return 0.0;
    case Command::AbsoluteTime:
        return clock_->seconds();
    case Command::ApplicationTime:
        return now() - baseTime_;
    case Command::ElapsedTime: {
        const double time = now();
        // Each read begins a new interval, so a second read in the same frame returns only the
        // time since the first.
        const double elapsed = time - lastElapsedTime_;
        lastElapsedTime_ = time;
        return elapsed;
    }
    }
    return -1.0;
}

} // namespace trelis
