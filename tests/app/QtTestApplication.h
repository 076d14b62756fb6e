#pragma once

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// One QApplication for the test process, made on first use; false without a
// display (the tests run under xvfb-run). The working directory becomes the
// repository's data folder, so the engine's "../data/" is the bundled data,
// and the settings (the recent-file list) go to a fresh folder of the build tree.
inline bool qtTestApplication() {
    if (!std::getenv("DISPLAY"))
        return false;
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        // One settings folder per process: the cases run as parallel processes.
        static const std::filesystem::path config = std::filesystem::path(TAMBLO_TEST_OUTPUT_DIR) /
                                                    "app" / "config" / std::to_string(getpid());
        std::filesystem::create_directories(config);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(config, ignored);
        });
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        std::filesystem::current_path(TAMBLO_SOURCE_DIR "/data");
        return new QApplication(argc, argv);
    }();
    return application != nullptr;
}
