// The Tamblo level editor.
#include "app/CTambloApp.h"
#include "app/CommandLine.h"
#include "app/frame/CMainFrame.h"
#include "app/os/QtMessageBoxService.h"
#include "host/DataDirectory.h"
#include "platform/gpu/gl/GlSystem.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName("tamblo");
    QCoreApplication::setApplicationVersion(TAMBLO_VERSION);
    const tamblo::CommandLine line = tamblo::CommandLine::parse(argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName("Tamblo");

    trelis::DataDirectory data;
    std::string used;
    const std::filesystem::path installed =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
        TAMBLO_INSTALLED_DATA_FROM_BIN;
    if (!data.select(line.data, installed, used)) {
        std::fprintf(stderr, "tamblo: %s\n", used.c_str());
        QMessageBox::critical(nullptr, "Tamblo", QString::fromStdString(used));
        return 1;
    }

    tamblo::QtMessageBoxService messageBoxes;
    os::MessageBoxService::install(&messageBoxes);
    int status = 0;
    {
        tamblo::CTambloApp app(
            [](std::uint32_t version) { return gpu::gl::createSystem(version); });
        messageBoxes.setParent(&app.frame());
        app.initInstance(line.level);
        status = QApplication::exec();
        messageBoxes.setParent(nullptr);
    }
    os::MessageBoxService::install(nullptr);
    return status;
}
