/*
 * Starts from the default script bounds and overrides three of them; any other field keeps its
 * default.
 */
#include "fuzz/support/FuzzScriptLimits.h"

#include <chrono>
#include <cstddef>

namespace fuzzsupport {

trelis::ScriptLimits fuzzScriptLimits() {
    trelis::ScriptLimits limits;
    limits.instructionBudget = 2'000'000;
    limits.memoryFloor = std::size_t{32} << 20;
    limits.cpuTimeFloor = std::chrono::milliseconds(200);
    return limits;
}

} // namespace fuzzsupport
