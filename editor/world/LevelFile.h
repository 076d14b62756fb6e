#pragma once

#include "game/level/LevelRecords.h"

#include <string>

namespace trelis {

class Level;

// The level's records as a level file holds them, placed where the level's next update puts
// them (the level itself is not updated, so capturing costs no more than the records); statics
// and things by name, entities marked dead left out as that update drops them; each link once as
// Level::forEachLink reports it (so by its first static's name); the records that could not be
// built merged in as they were read, each after the built ones of its name.
LevelRecords captureLevel(const Level& level);

// Merges the level's records that could not be built into records of its built ones (each
// table by name), as captureLevel places them: each after the built ones of its name.
void addUnbuiltRecords(const Level& level, LevelRecords& records);

// Writes the records captureLevel gives to path, as writeLevel writes them (a failure throws
// ELevelWriteError and leaves any previous file as it was), straight from the level: a large
// level is walked in runs of names on several threads, each gathering its text.
void saveLevel(const Level& level, const std::string& path);

} // namespace trelis
