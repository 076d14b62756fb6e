#pragma once

#include <cstdint>

namespace trelis {

// Effect parameter names by number: a parameter set keeps a name as its number, a quarter of
// the size of a pointer in each of its entries. A name is known by its address (names outlive
// the sets that use them: string literals), so the same address always gets the same number.
// Safe to call from any thread.
class ParameterNames {
public:
    // Numbers run from 0 and stay below 2^24; a name past that raises std::length_error.
    static std::uint32_t number(const char* name);
    // The name numbered so; number must have come from number().
    static const char* name(std::uint32_t number);
};

} // namespace trelis
