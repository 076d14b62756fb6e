#pragma once

#include "editor/checks/AssetProbe.h"
#include "editor/checks/CheckTolerances.h"
#include "editor/checks/Problem.h"
#include "game/defs/GameDefinitions.h"
#include "game/level/LevelRecords.h"

#include <vector>

namespace trelis {

// Everything wrong with a level's records against the game's definitions: duplicate names,
// matrices that are not finite or cannot be inverted, unknown classes, class assets that do
// not load, things on missing statics, links the editor cannot make (missing static or tag,
// a static joined to itself, a tag linked twice), statics not where their links put them, and
// free tags of two statics that lie on each other. Grouped in that order, each group in file
// order. Records the editor drops (later ones of a repeated name, those of unknown classes)
// are not checked further.
std::vector<Problem> checkLevel(const LevelRecords& records, const GameDefinitions& definitions,
                                AssetProbe& assets, const CheckTolerances& tolerances = {});

} // namespace trelis
