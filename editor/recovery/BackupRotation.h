#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace trelis {

// Numbered backups of saved levels: before a save replaces a level file, the file as it was
// is copied to "<level key>/<name>.<number>.lua" in the backups folder, one number past the
// newest, and the oldest past the number kept go. "<level key>/origin" names the level, so a
// wrong save can be undone from outside the editor.
class BackupRotation {
public:
    // keep: backups kept per level; 0 or less keeps none (and removes none).
    BackupRotation(std::filesystem::path folder, int keep);

    // Backs up the level file before a save. Nothing happens when it does not exist yet or
    // is the same as its newest backup (a save that failed and was tried again does not push
    // older versions out). The level file is only read. Throws std::runtime_error when the
    // copy cannot be made.
    void backUp(const std::string& levelPath) const;
    // The backups of a level, oldest first.
    std::vector<std::filesystem::path> backups(const std::string& levelPath) const;

private:
    std::filesystem::path folder_;
    int keep_;
};

} // namespace trelis
