#pragma once

#include "tools/cli/CommandLine.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace clitest {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs tamblo-cli in this process from the given working directory (the current one when
// empty); commands that pick the game data change it, so it is put back afterwards.
inline Outcome run(const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingDirectory = {}) {
    const std::filesystem::path start = std::filesystem::current_path();
    if (!workingDirectory.empty()) {
        std::filesystem::current_path(workingDirectory);
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = tamblo::cli::runCommandLine(arguments, out, err);
    std::filesystem::current_path(start);
    return {status, out.str(), err.str()};
}

// The bundled game data.
inline const std::string kitData = TAMBLO_SOURCE_DIR "/data";

} // namespace clitest
