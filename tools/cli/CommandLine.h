#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tamblo::cli {

// Runs tamblo-cli with the arguments after the program name: "--help" (or
// "-h") prints the help of every subcommand; otherwise the first argument
// names the subcommand. Returns the exit status (2 for wrong usage).
int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace tamblo::cli
