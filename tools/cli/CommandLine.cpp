/*
 * Turns an argument list into one subcommand run and its exit status. Each registry entry becomes
 * a parser command paired with a command object, whose options are bound before parsing starts.
 * Parsing fills those bound members, and only then does the selected object run.
 */
#include "tools/cli/CommandLine.h"

#include "tools/cli/SubcommandRegistry.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <utility>

namespace tamblo::cli {

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
    CLI::App app("Command-line tools for Tamblo level files.", "tamblo-cli");
    app.require_subcommand(1, 1);
    app.footer("Run 'tamblo-cli COMMAND --help' for the options and output of a command.");
    // The parser keeps references to the members that define binds. Holding each command by
    // unique_ptr keeps those addresses fixed while the vector grows.
    std::vector<std::pair<CLI::App*, std::unique_ptr<Subcommand>>> commands;
    for (const SubcommandEntry& entry : SubcommandRegistry::all()) {
        CLI::App* const command = app.add_subcommand(entry.name, entry.summary);
        command->footer(entry.help);
        commands.emplace_back(command, entry.make());
        commands.back().second->define(*command);
    }
    // The parser takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        // CallForHelp derives from ParseError, so its handler must come first, or a help request
        // would end as wrong usage with status 2.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& error) {
        err << "tamblo-cli: " << error.what() << '\n'
            << "usage: tamblo-cli COMMAND [ARGUMENTS]; 'tamblo-cli --help' lists the commands\n";
        return 2;
    }
    for (auto& [command, subcommand] : commands) {
        if (command->parsed()) {
            return subcommand->run(out, err);
        }
    }
    return 2;
}

} // namespace tamblo::cli
