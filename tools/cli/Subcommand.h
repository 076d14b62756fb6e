#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tamblo::cli {

// One subcommand of tamblo-cli: "tamblo-cli <name> <arguments...>".
struct Subcommand {
    // Runs with the arguments after the name; returns the exit status
    // (0 done, 1 failed, 2 wrong usage).
    using Run = std::function<int(const std::vector<std::string>& arguments, std::ostream& out,
                                  std::ostream& err)>;

    std::string name;
    // The arguments as the usage line shows them ("LEVEL").
    std::string synopsis;
    // One line for the list of commands.
    std::string summary;
    // The full description for --help; may span lines.
    std::string help;
    Run run;
};

} // namespace tamblo::cli
