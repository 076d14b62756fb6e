#pragma once

#include "app/view/EditorStatus.h"

#include <optional>
#include <string>

namespace tamblo {

// The form's status texts as the status refresh writes them.
struct StatusTexts {
    std::string selection;                    // 1008
    std::optional<std::string> linkSelection; // 1006; none leaves it as it is
    std::string instructions;                 // 1007

    static StatusTexts of(const EditorStatus& status);
};

} // namespace tamblo
