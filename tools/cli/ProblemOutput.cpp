/*
 * Prints a list of problems either as lines for people or as JSON for programs. Both keep the
 * order of the list; only the text form names the level.
 */
#include "tools/cli/ProblemOutput.h"

#include <nlohmann/json.hpp>

namespace tamblo::cli {

void printProblemsText(const std::string& level, const std::vector<trelis::Problem>& problems,
                       std::ostream& out) {
    for (const trelis::Problem& problem : problems) {
        out << level << ": " << trelis::severityName(problem.severity) << ' '
            << trelis::kindName(problem.kind) << ": " << problem.message << '\n';
    }
}

void printProblemsJson(const std::vector<trelis::Problem>& problems, std::ostream& out) {
    // Starting from an explicit array makes an empty list print as [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const trelis::Problem& problem : problems) {
        // The ordered type keeps the keys in the order written here.
        list.push_back({{"kind", trelis::kindName(problem.kind)},
                        {"severity", trelis::severityName(problem.severity)},
                        {"records", problem.records},
                        {"tags", problem.tags},
                        {"message", problem.message}});
    }
    // Names are bytes as the file holds them; ones that are not UTF-8 are replaced.
    out << list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

} // namespace tamblo::cli
