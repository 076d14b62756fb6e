/*
 * Reads the steady clock as fractional seconds. Its starting point is arbitrary, so use
 * differences between readings.
 */
#include "platform/os/Clock.h"

#include <chrono>

namespace os {
namespace {

class SteadyClock final : public Clock {
public:
    double seconds() const override {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration<double>(since).count();
    }
};

} // namespace

const Clock& Clock::steady() {
    // Created on the first call and shared by all callers.
    static const SteadyClock clock;
    return clock;
}

} // namespace os
