#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace trelis {

// Where the engine finds the game data: the working directory's "../data/".
// The editor can point that at another folder (--data DIR) and falls back to
// the installed data when the default does not exist; it does so by changing
// the working directory, which is all the engine reads.
class DataDirectory {
public:
    DataDirectory() = default;
    ~DataDirectory();
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;

    // Whether a folder holds game data (its "script/" folder exists).
    static bool holdsData(const std::filesystem::path& folder);

    // Makes "../data/" of the working directory be the chosen folder: the
    // requested one when given, else the default when it holds data, else the
    // installed one. Returns the data folder used, or the reason none can be.
    bool select(const std::optional<std::string>& requested, const std::filesystem::path& installed,
                std::string& usedOrError);

private:
    void removeLinkFolder();

    std::filesystem::path linkFolder_;
};

} // namespace trelis
