#pragma once

#include "app/view/EditorStatus.h"

namespace tamblo {

// When the editing commands are offered and when they show a check mark.
// Commands without a rule (file, help, view) are always enabled and unchecked.
bool commandEnabled(int command, const EditorStatus& status);
bool commandChecked(int command, const EditorStatus& status);

} // namespace tamblo
