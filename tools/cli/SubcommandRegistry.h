#pragma once

#include "tools/cli/Subcommand.h"

#include <string>
#include <vector>

namespace tamblo::cli {

// The subcommands of tamblo-cli. Each subcommand's source file registers
// itself during static initialisation with one line:
//   [[maybe_unused]] const bool registered = SubcommandRegistry::add({...});
class SubcommandRegistry {
public:
    static bool add(SubcommandEntry subcommand);
    // All subcommands in ascending name order.
    static const std::vector<SubcommandEntry>& all();

private:
    static std::vector<SubcommandEntry>& subcommands();
};

} // namespace tamblo::cli
