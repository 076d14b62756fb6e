/*
 * Brings up and takes down the game data and engine host for commands that need them. A command
 * calls define before parsing, then start, and may use offscreen() only after start returned true.
 */
#include "tools/cli/HeadlessSession.h"

#include "editor/world/GameDatabase.h"
#include "engine/console/Console.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <system_error>

namespace tamblo::cli {

namespace fs = std::filesystem;

// Without a successful start offscreen_ is null, and the database is left alone.
HeadlessSession::~HeadlessSession() {
    if (offscreen_) {
        trelis::GameDatabase::destroy();
        offscreen_.reset();
    }
}

void HeadlessSession::define(CLI::App& command) {
    // folder_ stays empty unless the option is given, which asks for the default search.
    command.add_option("--data", folder_,
                       "The game data folder (default: ../data/ of the working directory, "
                       "else the installed data).");
}

bool HeadlessSession::start(int width, int height, std::ostream& err) {
    std::error_code error;
    const fs::path installed =
        fs::read_symlink("/proc/self/exe", error).parent_path() / TAMBLO_INSTALLED_DATA_FROM_BIN;
    std::string failure;
    if (!data_.select(folder_, installed, failure)) {
        err << "tamblo-cli: " << failure << '\n';
        return false;
    }
    offscreen_ = trelis::OffscreenHost::start(width, height, failure);
    if (!offscreen_) {
        err << "tamblo-cli: " << failure << '\n';
        return false;
    }
    // Reached only once the host runs, so a failed start leaves the channel unchanged.
    trelis::Console::getInstance().getChannel("resource").setRenderer(nullptr);
    return true;
}

} // namespace tamblo::cli
