#pragma once

#include <QString>

#include <chrono>

class QSettings;

namespace tamblo {

// When the editor autosaves and how many backups it keeps, from the settings group "Autosave":
// "IntervalMinutes" (default 2), "Steps" (edits between autosaves, default 50) and
// "KeptBackups" (per level, default 10; 0 keeps none). The environment variable
// TAMBLO_AUTOSAVE_SECONDS, when a positive number, sets the interval in seconds (for tests).
// A value that is not a number in range is taken as its default.
struct AutosaveSettings {
    std::chrono::milliseconds interval = std::chrono::minutes(2);
    int steps = 50;
    int keptBackups = 10;

    static AutosaveSettings read(QSettings& settings, const QString& intervalSeconds);
    // From the editor's settings and the environment.
    static AutosaveSettings current();
};

} // namespace tamblo
