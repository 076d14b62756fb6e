#pragma once

#include "game/lua/ScriptLimits.h"

#include <stop_token>
#include <string>

namespace trelis {

class LevelReadListener;

// Runs the level file at path and hands its records to the listener: statics,
// then links, then things, whatever the order of the tables in the file.
// The whole file is read before the first record is delivered, so a file that
// fails anywhere delivers nothing: it throws EScriptError naming the file and
// the cause (missing file, bad syntax, run-time error, a limit exceeded, a
// table or element that is not a table, a stop requested through `stop`).
void readLevel(const std::string& path, LevelReadListener& listener,
               const ScriptLimits& limits = {}, std::stop_token stop = {});

} // namespace trelis
