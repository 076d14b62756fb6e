// The Tamblo level editor.
#include "app/CTambloApp.h"
#include "app/frame/CMainFrame.h"
#include "app/os/QtMessageBoxService.h"
#include "host/DataDirectory.h"
#include "platform/gpu/gl/GlSystem.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>
#include <filesystem>
#include <optional>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("tamblo");
    QApplication::setApplicationDisplayName("Tamblo");

    QCommandLineParser parser;
    parser.setApplicationDescription("Tamblo level editor");
    parser.addHelpOption();
    const QCommandLineOption dataOption(
        "data", "The game data folder (default: ../data/ of the working directory).", "DIR");
    parser.addOption(dataOption);
    parser.addPositionalArgument("level", "A level file to open.", "[level.lua]");
    parser.process(application);

    // A level named relative to where the editor was started, before the working
    // directory may change for the data.
    const QStringList positional = parser.positionalArguments();
    const QString level =
        positional.isEmpty() ? QString() : QFileInfo(positional.first()).absoluteFilePath();

    std::optional<std::string> requested;
    if (parser.isSet(dataOption))
        requested = parser.value(dataOption).toStdString();
    trelis::DataDirectory data;
    std::string used;
    const std::filesystem::path installed =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
        TAMBLO_INSTALLED_DATA_FROM_BIN;
    if (!data.select(requested, installed, used)) {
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
        app.initInstance(level);
        status = QApplication::exec();
        messageBoxes.setParent(nullptr);
    }
    os::MessageBoxService::install(nullptr);
    return status;
}
