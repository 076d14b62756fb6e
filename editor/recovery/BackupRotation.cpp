/*
 * Keeps numbered copies of a level in a folder of its own, with the file names as the only record
 * of the numbers. A backup lists the folder, compares the level with the highest number, copies it
 * under the next one and then deletes from the low end. The list is read anew on each call, so
 * files removed from outside are simply not counted.
 */
#include "editor/recovery/BackupRotation.h"

#include "editor/recovery/AtomicFile.h"
#include "editor/recovery/LevelKey.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace trelis {

namespace {

struct Numbered {
    std::uint64_t number;
    std::filesystem::path file;
};

// The number of a backup "<name>.<number>.lua"; false for any other file.
bool backupNumber(const std::filesystem::path& file, std::uint64_t& number) {
    const std::filesystem::path name = file.filename();
    if (isUnfinishedFile(name) || name.extension() != ".lua")
        return false;
    // For "cave.12.lua" the stem is "cave.12" and its extension ".12"; fewer than two characters
    // leave no digit after the dot.
    const std::string digits = name.stem().extension().string();
    if (digits.size() < 2)
        return false;
    const char* end = digits.data() + digits.size();
    const auto [last, error] = std::from_chars(digits.data() + 1, end, number);
    // The digits must fill the rest, so ".12a" is refused, as is a number too large for 64 bits.
    return error == std::errc() && last == end;
}

std::vector<Numbered> numbered(const std::filesystem::path& folder) {
    std::vector<Numbered> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::uint64_t number = 0;
        if (backupNumber(entry.path(), number))
            found.push_back({number, entry.path()});
    }
    // Sorted by value, since by name 10 would come before 9; backUp takes the back as the newest.
    std::sort(found.begin(), found.end(),
              [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
    return found;
}

bool sameContent(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code errorA, errorB;
    if (std::filesystem::file_size(a, errorA) != std::filesystem::file_size(b, errorB) || errorA ||
        errorB)
        return false;
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    char x[1 << 14], y[1 << 14];
    while (first && second) {
        first.read(x, sizeof x);
        second.read(y, sizeof y);
        // The last, short read ends the loop through the stream state, but its bytes are still
        // compared first.
        if (first.gcount() != second.gcount() || !std::equal(x, x + first.gcount(), y))
            return false;
    }
    return !first.bad() && !second.bad();
}

} // namespace

BackupRotation::BackupRotation(std::filesystem::path folder, int keep)
    : folder_(std::move(folder)), keep_(keep) {}

void BackupRotation::backUp(const std::string& levelPath) const {
    std::error_code error;
    if (keep_ <= 0 || levelPath.empty() || !std::filesystem::is_regular_file(levelPath, error))
        return;
    const std::filesystem::path folder = folder_ / levelKey(levelPath);
    std::vector<Numbered> existing = numbered(folder);
    if (!existing.empty() && sameContent(existing.back().file, levelPath))
        return;
    makeFolder(folder);
    if (readWholeFile(folder / "origin") != levelPath)
        writeFileAtomically(folder / "origin", levelPath);
    const std::uint64_t next = existing.empty() ? 1 : existing.back().number + 1;
    const std::filesystem::path backup =
        folder / (levelStem(levelPath) + "." + std::to_string(next) + ".lua");
    copyFileAtomically(levelPath, backup);
    existing.push_back({next, backup});
    // With keep_ 3 and backups 4, 5 and 6, the new 7 makes four, so excess is 1 and 4 goes; a
    // lowered keep_ removes several at once.
    const std::size_t excess =
        existing.size() > static_cast<std::size_t>(keep_) ? existing.size() - keep_ : 0;
    // Deleting comes after the copy, which throws on failure, so a failed backup costs no older
    // one. A removal that fails is ignored; the file is counted again next time.
    for (std::size_t i = 0; i < excess; ++i)
        std::filesystem::remove(existing[i].file, error);
}

std::vector<std::filesystem::path> BackupRotation::backups(const std::string& levelPath) const {
    std::vector<std::filesystem::path> files;
    for (const Numbered& backup : numbered(folder_ / levelKey(levelPath)))
        files.push_back(backup.file);
    return files;
}

} // namespace trelis
