// The Tamblo level editor.
#include "app/CTambloApp.h"
#include "app/CommandLine.h"
#include "app/frame/CMainFrame.h"
#include "app/os/QtMessageBoxService.h"
#include "app/palette/ThumbnailCache.h"
#include "app/palette/ThumbnailRendering.h"
#include "host/DataDirectory.h"
#include "platform/gpu/gl/GlSystem.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

// Runs in one of two modes: with a thumbnail folder it serves requests from standard input and
// returns before any QApplication is made, otherwise it opens the editor.
int main(int argc, char** argv) {
    QCoreApplication::setApplicationName("tamblo");
    QCoreApplication::setApplicationVersion(TAMBLO_VERSION);
    const tamblo::CommandLine line = tamblo::CommandLine::parse(argc, argv);
    std::error_code unknown;
    // Found from the executable's own location, so the working directory doesn't matter. With the
    // error code passed in, a failed read gives an empty path instead of throwing.
    const std::filesystem::path installed =
        std::filesystem::read_symlink("/proc/self/exe", unknown).parent_path() /
        TAMBLO_INSTALLED_DATA_FROM_BIN;
    trelis::DataDirectory data;
    std::string used;

    if (!line.thumbnailFolder.isEmpty()) {
        if (!data.select(line.data, installed, used)) {
            // When select() fails, used holds the reason. Standard output carries the replies in
            // this mode, so the failure goes there too.
            std::printf("stopped\t%s\n", used.c_str());
            return 1;
        }
        return tamblo::renderThumbnails(std::cin, std::cout, line.thumbnailFolder.toStdString());
    }

    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName("Tamblo");
    QApplication::setDesktopFileName("org.tamblo.tamblo");
    // Needs the QApplication above, as applicationFilePath() has no answer without one.
    tamblo::ThumbnailCache::setRendererProgram(QCoreApplication::applicationFilePath());

    if (!data.select(line.data, installed, used)) {
        std::fprintf(stderr, "tamblo: %s\n", used.c_str());
        QMessageBox::critical(nullptr, "Tamblo", QString::fromStdString(used));
        return 1;
    }

    tamblo::QtMessageBoxService messageBoxes;
    os::MessageBoxService::install(&messageBoxes);
    // The inner scope destroys the app while the message box service is still installed, so its
    // teardown can still show messages.
    int status = 0;
    {
        tamblo::CTambloApp app(
            [](std::uint32_t version) { return gpu::gl::createSystem(version); });
        messageBoxes.setParent(&app.frame());
        app.initInstance(line.level);
        status = QApplication::exec();
        // The frame dies with the app, so the boxes must let go of it first.
        messageBoxes.setParent(nullptr);
    }
    os::MessageBoxService::install(nullptr);
    return status;
}
