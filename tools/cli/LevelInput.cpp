/*
 * Turns a std::exception from the level reader into an error line and an empty result, so callers
 * test instead of catching.
 */
#include "tools/cli/LevelInput.h"

#include "game/level/LevelReader.h"

#include <exception>

namespace tamblo::cli {

std::optional<trelis::LevelRecords> readLevelInput(const std::string& path, std::ostream& err) {
    try {
        return trelis::readLevel(path);
    } catch (const std::exception& error) {
        err << "tamblo-cli: " << error.what() << '\n';
        return std::nullopt;
    }
}

} // namespace tamblo::cli
