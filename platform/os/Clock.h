#pragma once

namespace os {

// A monotonic time source in seconds. The process uses the steady clock;
// tests install their own to step time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double seconds() const = 0;

    // The monotonic system clock (std::chrono::steady_clock).
    static const Clock& steady();
};

} // namespace os
