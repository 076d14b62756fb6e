#pragma once

#include "game/level/LevelRecords.h"
#include "game/lua/ScriptLimits.h"

#include <stop_token>
#include <string>

namespace trelis {

// Runs the level file at path and returns its records, each table in the file's order (a file in
// the form the editor writes is read without running it, to the same records). A file
// that fails anywhere throws EScriptError naming the file and the cause (missing file, bad
// syntax, run-time error, a limit exceeded, a table or element that is not a table, a stop
// requested through `stop`).
LevelRecords readLevel(const std::string& path, const ScriptLimits& limits = {},
                       std::stop_token stop = {});

} // namespace trelis
