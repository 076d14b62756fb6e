#pragma once

#include "game/level/LevelRecords.h"

#include <string>
#include <vector>

namespace tamblo::cli {

// One difference between two levels, by record name.
struct LevelChange {
    enum class Action { added, removed, changed };
    Action action;
    // "static", "thing" or "link".
    std::string kind;
    // The record's name; for a link its two sides, as "'A' tag 'x' to 'B' tag 'y'".
    std::string name;
    // For changes, what changed ("class 'a' -> 'b'", "position 0,0,8 -> 0,0,9", "rotation",
    // "flipCull 0 -> 1", "static 'a' -> 'b'"); for added statics and things, their class.
    std::vector<std::string> details;
};

// What turns level a into level b: statics, then things, then links, each in name order.
// Records are matched by name (the first of a repeated name, as the editor keeps it); numbers
// that agree to the six significant digits a save keeps are equal; a link is the same link
// written from either side, and its flips are part of it.
std::vector<LevelChange> diffLevels(const trelis::LevelRecords& a, const trelis::LevelRecords& b);

// "added", "removed" or "changed".
const char* actionName(LevelChange::Action action);

} // namespace tamblo::cli
