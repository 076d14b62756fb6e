#pragma once

#include <string>

namespace os {

// The process's current working directory, without a trailing separator
// (the stand-in for the platform's current-directory query).
std::string currentDirectory();

} // namespace os
