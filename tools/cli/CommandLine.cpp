#include "tools/cli/CommandLine.h"

#include "tools/cli/SubcommandRegistry.h"

namespace tamblo::cli {

namespace {

void printUsage(std::ostream& out) {
    out << "usage: tamblo-cli COMMAND [ARGUMENTS]\n"
           "       tamblo-cli --help\n\n"
           "Commands:\n";
    for (const auto& subcommand : SubcommandRegistry::all())
        out << "  " << subcommand.name << " " << subcommand.synopsis << "\n      "
            << subcommand.summary << "\n";
}

void printHelp(std::ostream& out) {
    out << "tamblo-cli: command-line tools for Tamblo level files.\n\n";
    printUsage(out);
    for (const auto& subcommand : SubcommandRegistry::all())
        out << "\n"
            << "tamblo-cli " << subcommand.name << " " << subcommand.synopsis << "\n\n"
            << subcommand.help;
}

} // namespace

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
    if (arguments.empty()) {
        printUsage(err);
        return 2;
    }
    if (arguments[0] == "--help" || arguments[0] == "-h") {
        printHelp(out);
        return 0;
    }
    const Subcommand* const subcommand = SubcommandRegistry::find(arguments[0]);
    if (subcommand == nullptr) {
        err << "tamblo-cli: unknown command '" << arguments[0] << "'\n";
        printUsage(err);
        return 2;
    }
    return subcommand->run(std::vector<std::string>(arguments.begin() + 1, arguments.end()), out,
                           err);
}

} // namespace tamblo::cli
