// The level reader on any file: runs it as a level and reads its tables.
#include "fuzz/support/FuzzInputFolder.h"

#include "game/level/LevelReader.h"
#include "game/lua/EScriptError.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace {

// The default bounds, scaled down so runaway inputs end quickly: the same
// paths stop them.
trelis::ScriptLimits fuzzLimits() {
    trelis::ScriptLimits limits;
    limits.instructionBudget = 2'000'000;
    limits.memoryFloor = std::size_t{32} << 20;
    limits.cpuTimeFloor = std::chrono::milliseconds(200);
    return limits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzsupport::FuzzInputFolder folder;
    static const trelis::ScriptLimits limits = fuzzLimits();
    const std::string path = folder.write("level.lua", data, size);
    try {
        trelis::readLevel(path, limits);
    } catch (const trelis::EScriptError&) {
        // a clear error is the expected outcome for most inputs
    }
    return 0;
}
