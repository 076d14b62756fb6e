#pragma once

#include "game/level/LevelValues.h"

#include <string>

namespace trelis {

// Receives the records of a level file: all statics, then all links, then all
// things. Arguments are valid only during the call.
class LevelReadListener {
public:
    virtual ~LevelReadListener() = default;
    virtual void addStatic(const std::string& name, const std::string& clazz,
                           const LevelMatrix& matrix, bool flipCull) = 0;
    virtual void addStaticLink(const std::string& e1name, const std::string& e2name,
                               const std::string& tag1name, const std::string& tag2name,
                               const LevelFlips& flips1, const LevelFlips& flips2) = 0;
    virtual void addThing(const std::string& name, const std::string& clazz,
                          const std::string& staticName, const LevelMatrix& matrix) = 0;
};

} // namespace trelis
