#include "tools/cli/SubcommandRegistry.h"

#include <algorithm>
#include <utility>

namespace tamblo::cli {

std::vector<SubcommandEntry>& SubcommandRegistry::subcommands() {
    // Made on first use: registrations run during static initialisation.
    static std::vector<SubcommandEntry> registered;
    return registered;
}

bool SubcommandRegistry::add(SubcommandEntry subcommand) {
    auto& list = subcommands();
    const auto place = std::lower_bound(
        list.begin(), list.end(), subcommand.name,
        [](const SubcommandEntry& held, const std::string& name) { return held.name < name; });
    list.insert(place, std::move(subcommand));
    return true;
}

const std::vector<SubcommandEntry>& SubcommandRegistry::all() {
    return subcommands();
}

} // namespace tamblo::cli
