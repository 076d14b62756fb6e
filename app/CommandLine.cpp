#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace tamblo {

CommandLine CommandLine::parse(int argc, char** argv) {
    // A core application needs no display; the widgets' application is made after it goes.
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Tamblo level editor");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataOption(
        "data", "The game data folder (default: ../data/ of the working directory).", "DIR");
    parser.addOption(dataOption);
    QCommandLineOption thumbnailsOption("render-thumbnails", "", "FOLDER");
    thumbnailsOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(thumbnailsOption);
    parser.addPositionalArgument("level", "A level file to open.", "[level.lua]");
    parser.process(core);

    CommandLine line;
    // A level named relative to where the editor was started, before the working
    // directory may change for the data.
    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty())
        line.level = QFileInfo(positional.first()).absoluteFilePath();
    if (parser.isSet(dataOption))
        line.data = parser.value(dataOption).toStdString();
    if (parser.isSet(thumbnailsOption))
        line.thumbnailFolder = QFileInfo(parser.value(thumbnailsOption)).absoluteFilePath();
    return line;
}

} // namespace tamblo
