#pragma once

#include "platform/os/Clock.h"

// A clock that moves only when a test says so.
class ManualClock final : public os::Clock {
public:
    double seconds() const override { return now; }
    double now = 100.0;
};
