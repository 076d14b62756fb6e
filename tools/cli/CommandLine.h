#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tamblo::cli {

// Runs tamblo-cli with the arguments after the program name: the first names the
// subcommand; "--help" after it (or alone) prints its help (or the list of commands).
// Returns the subcommand's exit status; 0 after help, 2 for wrong usage.
int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace tamblo::cli
