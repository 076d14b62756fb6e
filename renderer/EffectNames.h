#pragma once

#include <string>

namespace trelis {

// Effect file names held once for the whole program: every render component of a mesh part
// names the same few effects, so each keeps a reference to the one copy here instead of a
// string of its own. Safe to call from any thread.
class EffectNames {
public:
    // The one copy of name; it lives as long as the program.
    static const std::string& intern(std::string name);
};

} // namespace trelis
