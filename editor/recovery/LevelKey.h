#pragma once

#include <string>

namespace trelis {

// The name under which a level's autosaves and backups are kept: its file name without the
// extension (at most 64 bytes, never hidden) and a hash of its absolute path, so two levels of
// the same name in different folders never share one; "untitled" for a level never saved.
std::string levelKey(const std::string& levelPath);
// The level's part of the key: its shortened, never hidden file name without the extension.
std::string levelStem(const std::string& levelPath);

} // namespace trelis
