#pragma once

#include "engine/console/ConsoleChannel.h"

#include <cstdint>
#include <source_location>
#include <string>

namespace trelis {

// The channel the loaders report each successful load on ("resource"). It is
// made during static initialisation, before any renderer is set.
ConsoleChannel& resourceChannel();

// Writes one "<what> loaded '<name>'" line on "resource".
void reportLoaded(const std::string& what, const std::string& name);

// A loader's failure: writes the message as one line on "error", then raises
// trelis::EDXError with the result code, the message and the caller's
// location.
[[noreturn]] void failLoad(std::int32_t result, const std::string& message,
                           std::source_location where = std::source_location::current());

// "'" + name + "'": a resource name as the log lines quote it.
std::string quoted(const std::string& name);

} // namespace trelis
