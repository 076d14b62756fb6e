#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace trelis {

// An autosave left by an editor that did not end cleanly.
struct AutosaveEntry {
    std::filesystem::path file;
    // The level it was made of (the file a recovered level saves to); empty for a level that
    // was never saved.
    std::string levelPath;
    std::string session;
    std::chrono::system_clock::time_point time;
    std::uintmax_t size = 0;

    // The level's file name, or "Untitled".
    std::string levelName() const;
};

} // namespace trelis
