#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fx {

// A named value a state takes in effect files ("CCW" for the cull mode).
struct StateConstant {
    std::string_view name;
    std::uint32_t value;
};

// A render or sampler state that passes may set: its name in effect files, the
// device state it sets, and the constants it accepts besides integers.
struct StateDefinition {
    std::string_view name;
    std::uint32_t state;
    std::span<const StateConstant> constants;
};

// Look-ups by name, ignoring case; null for a name that is not a state.
const StateDefinition* findRenderState(std::string_view name);
const StateDefinition* findSamplerState(std::string_view name);

bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace fx
