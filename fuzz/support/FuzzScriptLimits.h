#pragma once

#include "game/lua/ScriptLimits.h"

namespace fuzzsupport {

// The default bounds on a script run, scaled down so runaway inputs end within
// a fraction of a second: the same paths stop them.
trelis::ScriptLimits fuzzScriptLimits();

} // namespace fuzzsupport
