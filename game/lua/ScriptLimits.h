#pragma once

#include <cstddef>
#include <cstdint>

namespace trelis {

// Bounds on one run of a data file. A run past either bound stops with an
// EScriptError. The defaults load a level file of 100 MB with room to spare.
struct ScriptLimits {
    // Lua virtual-machine instructions per run (checked every thousand).
    std::uint64_t instructionBudget = 4'000'000'000;
    // Bytes the Lua state may hold while a file is loaded and run.
    std::size_t memoryLimit = std::size_t{4} << 30;
};

} // namespace trelis
