#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace trelis {

// Bounds on one run of a data file; the memory and CPU-time bounds grow with
// the size of the file run. A run past any bound stops with an EScriptError.
// Level files take up to about 150 ns of CPU time and 9 bytes of memory per
// byte of file (a 100 MB level runs about 15 million instructions in 12 s and
// peaks near 700 MB), so the defaults open any level with room to spare while
// an endless loop in a small file stops after a second and a table bomb at
// 128 MB.
struct ScriptLimits {
    // Lua virtual-machine instructions per run (checked every thousand).
    std::uint64_t instructionBudget = 1'000'000'000;
    // Bytes a run may add to what the Lua state holds: the file's size times
    // memoryPerFileByte, and never less than memoryFloor.
    std::size_t memoryFloor = std::size_t{128} << 20;
    std::size_t memoryPerFileByte = 16;
    // CPU time a run may use, loading included: cpuTimeFloor plus
    // cpuTimePerFileByte for each byte of the file.
    std::chrono::nanoseconds cpuTimeFloor = std::chrono::seconds(1);
    std::chrono::nanoseconds cpuTimePerFileByte = std::chrono::nanoseconds(500);

    std::size_t memoryFor(std::uintmax_t fileSize) const;
    std::chrono::nanoseconds cpuTimeFor(std::uintmax_t fileSize) const;
};

} // namespace trelis
