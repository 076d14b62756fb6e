/*
 * Reduces the level's path to its last part: maps/hill.lua gives hill.lua.
 */
#include "editor/recovery/AutosaveEntry.h"

namespace trelis {

std::string AutosaveEntry::levelName() const {
    return levelPath.empty() ? "Untitled" : std::filesystem::path(levelPath).filename().string();
}

} // namespace trelis
