#pragma once

#include "editor/recovery/AutosaveSession.h"

#include <filesystem>
#include <functional>
#include <string>

namespace recoverytest {

// Runs an editor's session in a child process, which does work with it (autosaves, say) and
// is then killed with SIGKILL, leaving the state folder as a crashed editor leaves it.
// Returns the session of the killed editor.
std::string crashedEditor(const std::filesystem::path& stateFolder,
                          const std::function<void(trelis::AutosaveSession&)>& work);

} // namespace recoverytest
