#pragma once

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// One QApplication for the test process, made on first use; false without a
// display (the tests run under xvfb-run). The working directory becomes the
// repository's data folder, so the engine's "../data/" is the bundled data,
// and the settings (the recent-file list) and the state folder (autosaves, locks,
// backups) and the cache (thumbnails) go to fresh folders of the build tree, never the
// user's own.
inline bool qtTestApplication() {
    if (!std::getenv("DISPLAY"))
        return false;
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        // One settings and state folder per process: the cases run as parallel processes.
        static const std::filesystem::path home = std::filesystem::path(TAMBLO_TEST_OUTPUT_DIR) /
                                                  "app" / "home" / std::to_string(getpid());
        std::filesystem::create_directories(home / "config");
        std::filesystem::create_directories(home / "state");
        std::filesystem::create_directories(home / "cache");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(home, ignored);
        });
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
        std::filesystem::current_path(TAMBLO_SOURCE_DIR "/data");
        return new QApplication(argc, argv);
    }();
    return application != nullptr;
}
