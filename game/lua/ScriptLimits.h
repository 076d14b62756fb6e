#pragma once

#include <cstddef>
#include <cstdint>

namespace trelis {

// Bounds on one run of a data file. A run past either bound stops with an
// EScriptError. A level file of 100 MB runs about 15 million instructions and
// peaks near 510 MB, so the defaults load it with wide room.
struct ScriptLimits {
    // Lua virtual-machine instructions per run (checked every thousand).
    std::uint64_t instructionBudget = 1'000'000'000;
    // Bytes the Lua state may hold while a file is loaded and run.
    std::size_t memoryLimit = std::size_t{2} << 30;
};

} // namespace trelis
