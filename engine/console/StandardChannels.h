#pragma once

#include "engine/console/ConsoleChannel.h"

namespace trelis {

// The process-wide channels made during static initialisation (with no
// renderer until the engine host sets the console's default renderer).
ConsoleChannel& warningChannel();
ConsoleChannel& errorChannel();

} // namespace trelis
