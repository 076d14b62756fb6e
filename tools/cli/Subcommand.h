#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace tamblo::cli {

// One subcommand of tamblo-cli: "tamblo-cli <name> <arguments...>". It declares its options
// and arguments on its own command-line parser, bound to its members, and runs once they are
// parsed.
class Subcommand {
public:
    virtual ~Subcommand() = default;
    virtual void define(CLI::App& command) = 0;
    // Returns the exit status.
    virtual int run(std::ostream& out, std::ostream& err) = 0;
};

// What the registry knows of a subcommand before it is made.
struct SubcommandEntry {
    std::string name;
    // One line for the list of commands.
    std::string summary;
    // The full description for its --help; may span lines.
    std::string help;
    std::function<std::unique_ptr<Subcommand>()> make;
};

} // namespace tamblo::cli
