#pragma once

#include "editor/checks/Problem.h"

#include <ostream>
#include <string>
#include <vector>

namespace tamblo::cli {

// One line per problem: "LEVEL: SEVERITY KIND: MESSAGE".
void printProblemsText(const std::string& level, const std::vector<trelis::Problem>& problems,
                       std::ostream& out);
// A JSON array of objects with "kind", "severity", "records", "tags" and "message".
void printProblemsJson(const std::vector<trelis::Problem>& problems, std::ostream& out);

} // namespace tamblo::cli
