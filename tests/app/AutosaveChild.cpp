// An editor that is to crash: opens the level named as its argument, adds two statics, waits
// until its autosave holds them, writes "autosaved <name> <name>" on standard output and waits
// to be killed. Its state folder and autosave interval come from the environment.
#include "app/CTambloApp.h"
#include "app/doc/DocumentAutosave.h"
#include "app/frame/CMainFrame.h"
#include "platform/gpu/gl/GlSystem.h"
#include "platform/os/MessageBoxRecorder.h"
#include "tests/app/ViewportEdits.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LEVEL\n", argv[0]);
        return 2;
    }
    const std::string level = std::filesystem::absolute(argv[1]).string();
    QApplication application(argc, argv);
    std::filesystem::current_path(TAMBLO_SOURCE_DIR "/data");
    os::MessageBoxRecorder boxes;
    // Never destroyed: the editor does not end cleanly.
    auto* app = new tamblo::CTambloApp(
        [](std::uint32_t version) { return gpu::gl::createSystem(version); });
    app->initInstance(QString::fromStdString(level));
    if (!QTest::qWaitForWindowExposed(&app->frame()))
        return 3;
    const std::string first = apptest::addStaticAt(*app, 0, {0, 0});
    const std::string second = apptest::addStaticAt(*app, 1, {40, 20});
    const std::string autosave = app->autosave().session().autosaveFile(level).string();
    const bool saved = QTest::qWaitFor(
        [&] {
            return apptest::fileHasStatic(autosave, first) &&
                   apptest::fileHasStatic(autosave, second);
        },
        60000);
    if (first.empty() || second.empty() || !saved || !boxes.boxes().empty()) {
        std::fprintf(stderr, "no autosave of '%s' and '%s' in %s\n", first.c_str(), second.c_str(),
                     autosave.c_str());
        return 4;
    }
    std::printf("autosaved %s %s\n", first.c_str(), second.c_str());
    std::fflush(stdout);
    for (;;)
        ::pause();
}
