#pragma once

#include "game/level/LevelRecords.h"

#include <QString>

#include <string>

class QWidget;

namespace tamblo {

// Reads a level file on a worker thread while the editor waits for it: a busy cursor at once
// and, past half a second, a modal progress dialog whose Cancel stops the file's script. The
// open level is not touched meanwhile.
class LevelReadProgress {
public:
    static constexpr int kDialogDelayMs = 500;
    static constexpr const char* kTitle = "Opening level";

    // The records of the file, or what the read threw (Cancel: the script's "stopped on
    // request" error).
    static trelis::LevelRecords read(const std::string& path, QWidget* parent);
};

} // namespace tamblo
