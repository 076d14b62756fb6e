#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kitgen {

// The effect files of fx/ (name, text): "_global.fx", "textured.fx" for the tag tripods, and
// the class effects "lit.fx" and "glow.fx".
std::vector<std::pair<std::string, std::string>> kitEffects();

} // namespace kitgen
