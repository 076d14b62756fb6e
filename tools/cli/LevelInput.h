#pragma once

#include "game/level/LevelRecords.h"

#include <optional>
#include <ostream>
#include <string>

namespace tamblo::cli {

// The records of the level file at path, or nothing once the reason is written on err
// ("tamblo-cli: ..."): the commands then exit with 2, the level could not be read.
std::optional<trelis::LevelRecords> readLevelInput(const std::string& path, std::ostream& err);

} // namespace tamblo::cli
