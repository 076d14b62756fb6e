#pragma once

#include <filesystem>
#include <string>

namespace trelis {

// Files of the state folder replaced whole: the new content goes to a hidden file beside the
// target, is flushed to disk and renamed over the target, so a failure (a full disk, a folder
// that cannot be written) leaves any previous file as it was. Failures throw
// std::runtime_error "<file>: <cause>".

// Makes the folder and its parents when missing.
void makeFolder(const std::filesystem::path& folder);
void writeFileAtomically(const std::filesystem::path& target, const std::string& content);
// Copies source (only read) to target.
void copyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target);
// The whole content of a file; empty when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);
// Whether the name is one of the hidden unfinished files these functions write.
bool isUnfinishedFile(const std::filesystem::path& file);

} // namespace trelis
