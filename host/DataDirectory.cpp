/*
 * Picks the game data folder and changes the process's working directory to match. A requested
 * folder is the sole candidate when given, so a bad one is an error and not a reason to fall back.
 * A folder whose real name is not "data" is reached through a temporary folder, which linkFolder_
 * remembers until the next such selection or the destructor removes it.
 */
#include "host/DataDirectory.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace trelis {

namespace fs = std::filesystem;

DataDirectory::~DataDirectory() {
    removeLinkFolder();
}

bool DataDirectory::holdsData(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "script", error);
}

void DataDirectory::removeLinkFolder() {
    if (linkFolder_.empty())
        return;
    std::error_code error;
    // The link only, never what it points at.
    fs::remove(linkFolder_ / "data", error);
    // fs::remove deletes a directory only when it is empty, so both entries go before the folder
    // that holds them.
    fs::remove(linkFolder_ / "work", error);
    fs::remove(linkFolder_, error);
    linkFolder_.clear();
}

bool DataDirectory::select(const std::optional<std::string>& requested, const fs::path& installed,
                           std::string& usedOrError) {
    std::error_code error;
    fs::path data;
    if (requested) {
        // Made absolute now, because the working directory changes further down.
        data = fs::absolute(*requested, error);
        if (error || !holdsData(data)) {
            usedOrError = "no game data in " + *requested + " (it has no script/ folder)";
            return false;
        }
    } else {
        const fs::path defaultData = fs::current_path(error) / ".." / "data";
        if (!error && holdsData(defaultData)) {
            // The default already lies where the engine looks, so the working directory stays as
            // it is.
            usedOrError = fs::weakly_canonical(defaultData, error).string();
            return true;
        }
        if (!holdsData(installed)) {
            usedOrError = "no game data in ../data/ nor in " + installed.string();
            return false;
        }
        data = installed;
    }
    // Links are resolved before the name is tested: if "data" is a link to /srv/game, entering it
    // would make ../data mean /srv/data, so it has to take the link folder branch.
    data = fs::weakly_canonical(data, error);
    if (data.filename() == "data") {
        // DIR/../data is DIR itself.
        fs::current_path(data, error);
    } else {
        // A private folder whose "data" links to DIR, entered through its "work".
        removeLinkFolder();
        std::string pattern = (fs::temp_directory_path(error) / "tamblo-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            usedOrError = "cannot make a folder for the data link";
            return false;
        }
        // mkdtemp has replaced the X's in pattern in place, so it now holds the name of the folder
        // made.
        linkFolder_ = pattern;
        // Each later step runs only if the one before succeeded, so error still holds the first
        // failure when it is reported below.
        fs::create_directory_symlink(data, linkFolder_ / "data", error);
        if (!error)
            fs::create_directory(linkFolder_ / "work", error);
        if (!error)
            fs::current_path(linkFolder_ / "work", error);
    }
    if (error) {
        usedOrError = "cannot use " + data.string() + ": " + error.message();
        return false;
    }
    usedOrError = data.string();
    return true;
}

} // namespace trelis
