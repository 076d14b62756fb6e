#pragma once

#include "platform/os/Clock.h"

namespace trelis {

// The frame timer: an application clock that can be stopped, started and
// stepped, read in seconds. One process-wide instance times the device
// framework's frames; it reads the steady clock unless another is set.
class FrameTimer {
public:
    enum class Command { Reset, Start, Stop, Advance, AbsoluteTime, ApplicationTime, ElapsedTime };

    explicit FrameTimer(const os::Clock& clock = os::Clock::steady());

    static FrameTimer& instance();

    // Runs one command. The time commands return seconds; the others return
    // 0.0; a value outside the seven commands gives -1.0.
    double execute(Command command);

    // Replaces the time source (not owned); the state is kept as it is.
    void setClock(const os::Clock& clock) { clock_ = &clock; }

    bool stopped() const { return stopped_; }

private:
    // The stop time while one is set, else the clock.
    double now() const;

    const os::Clock* clock_;
    double baseTime_ = 0.0;
    double stopTime_ = 0.0;
    double lastElapsedTime_ = 0.0;
    bool stopped_ = true;
};

} // namespace trelis
