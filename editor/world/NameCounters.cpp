#include "editor/world/NameCounters.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace trelis {

namespace {

constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();

// atoi's reading of text, saturated to the 32-bit range instead of overflowing.
std::int32_t serialOf(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<std::int32_t>(
        std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(), largest));
}

} // namespace

std::string NameCounters::newName(const std::string& className) {
    std::int32_t& counter = counters_[className];
    const std::int32_t serial = counter;
    // At the top of the range the counter stays; it never wraps to a used number.
    if (counter < largest) {
        ++counter;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03i", static_cast<int>(serial));
    return className + digits;
}

void NameCounters::noteName(const std::string& name, const std::string& className) {
    if (name.compare(0, className.size(), className) != 0) {
        return;
    }
    std::int32_t& counter = counters_[className];
    const std::int32_t serial = serialOf(name.c_str() + className.size());
    if (serial >= counter) {
        counter = serial < largest ? serial + 1 : largest;
    }
}

} // namespace trelis
