#pragma once

#include "game/level/LevelRecords.h"

#include <string>

namespace trelis {

class Level;

// The level's records as a level file holds them: updates the level first, so world matrices
// follow the current placements; statics and things by name, each link once as
// Level::forEachLink reports it (so by its first static's name); the records that could not be
// built merged in as they were read, each after the built ones of its name.
LevelRecords captureLevel(Level& level);

// Writes the captured records to path (see writeLevel: a failure throws ELevelWriteError and
// leaves any previous file as it was).
void saveLevel(Level& level, const std::string& path);

} // namespace trelis
