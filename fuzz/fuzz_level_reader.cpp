// The level reader on any file: runs it as a level and reads its tables.
#include "fuzz/support/FuzzInputFolder.h"
#include "fuzz/support/FuzzScriptLimits.h"

#include "game/level/LevelReader.h"
#include "game/lua/EScriptError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzsupport::FuzzInputFolder folder;
    static const trelis::ScriptLimits limits = fuzzsupport::fuzzScriptLimits();
    const std::string path = folder.write("level.lua", data, size);
    try {
        trelis::readLevel(path, limits);
    } catch (const trelis::EScriptError&) {
        // a clear error is the expected outcome for most inputs
    }
    return 0;
}
