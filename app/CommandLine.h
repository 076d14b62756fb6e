#pragma once

#include <QString>

#include <optional>
#include <string>

namespace tamblo {

// The editor's command line: [--data DIR] [level.lua]. Read before any window
// system is needed, so --help and --version answer on any terminal.
struct CommandLine {
    // The level named, absolute (relative names are taken from the working
    // directory at start), or empty.
    QString level;
    // The folder given with --data.
    std::optional<std::string> data;
    // The folder given with --render-thumbnails (not in the help: the palette runs the editor
    // so to draw its thumbnails, see renderThumbnails), or empty.
    QString thumbnailFolder;

    // Parses argv. --help, --version and a malformed command line are answered
    // on the terminal and end the process (status 0, 0 and 1).
    static CommandLine parse(int argc, char** argv);
};

} // namespace tamblo
