/*
 * Scales a run's memory and CPU-time bounds with the size of its file, capping large products
 * instead of letting them wrap round to a small bound.
 */
#include "game/lua/ScriptLimits.h"

#include <algorithm>
#include <limits>

namespace trelis {

namespace {

// a * b, or the type's maximum when the product does not fit.
template <typename T> T saturatingProduct(T a, std::uintmax_t b) {
    // Dividing tests for overflow without causing it; a zero factor is caught first because it
    // cannot be a divisor.
    if (a == 0 || b <= std::numeric_limits<T>::max() / a)
        return static_cast<T>(a * static_cast<T>(b));
    return std::numeric_limits<T>::max();
}

} // namespace

std::size_t ScriptLimits::memoryFor(std::uintmax_t fileSize) const {
    // With the defaults a 1 MB file asks for 16 MB and gets the 128 MB floor, which stops
    // mattering above 8 MB.
    return std::max(memoryFloor, saturatingProduct(memoryPerFileByte, fileSize));
}

std::chrono::nanoseconds ScriptLimits::cpuTimeFor(std::uintmax_t fileSize) const {
    using Count = std::chrono::nanoseconds::rep;
    const auto perByte = static_cast<std::uint64_t>(std::max<Count>(cpuTimePerFileByte.count(), 0));
    // Capped at half the signed range so that adding the floor has room.
    const auto extra = std::min<std::uint64_t>(saturatingProduct(perByte, fileSize),
                                               std::numeric_limits<Count>::max() / 2);
    return cpuTimeFloor + std::chrono::nanoseconds(static_cast<Count>(extra));
}

} // namespace trelis
