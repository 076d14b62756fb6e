#pragma once

#include <cstdint>

namespace gpu::gl {

// Counts the GL contexts this layer made current on the calling thread, so that a device that
// checked its own context can tell that none was switched since without asking the window
// system again.
class ContextSwitches {
public:
    static std::uint64_t count() { return count_; }
    static void note() { ++count_; }

private:
    static inline thread_local std::uint64_t count_ = 0;
};

} // namespace gpu::gl
