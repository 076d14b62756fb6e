#include "tools/cli/SubcommandRegistry.h"

#include <algorithm>
#include <utility>

namespace tamblo::cli {

std::vector<Subcommand>& SubcommandRegistry::subcommands() {
    // Made on first use: registrations run during static initialisation.
    static std::vector<Subcommand> registered;
    return registered;
}

bool SubcommandRegistry::add(Subcommand subcommand) {
    auto& list = subcommands();
    const auto place = std::lower_bound(
        list.begin(), list.end(), subcommand.name,
        [](const Subcommand& held, const std::string& name) { return held.name < name; });
    list.insert(place, std::move(subcommand));
    return true;
}

const std::vector<Subcommand>& SubcommandRegistry::all() {
    return subcommands();
}

const Subcommand* SubcommandRegistry::find(const std::string& name) {
    for (const auto& subcommand : subcommands()) {
        if (subcommand.name == name)
            return &subcommand;
    }
    return nullptr;
}

} // namespace tamblo::cli
