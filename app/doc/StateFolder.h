#pragma once

#include <QString>

namespace tamblo {

// The editor's folder for autosaves, locks and backups: "tamblo" in the user's XDG state
// folder ($XDG_STATE_HOME when it is an absolute path, else ~/.local/state). Never beside
// the user's levels.
QString stateFolder();

} // namespace tamblo
