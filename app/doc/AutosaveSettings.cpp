/*
 * Turns stored settings text into autosave limits, where a missing, malformed or too small value
 * gives way to its default, and lets the seconds from the environment override the stored minutes.
 */
#include "app/doc/AutosaveSettings.h"

#include <QSettings>
#include <QtGlobal>

namespace tamblo {

namespace {

constexpr const char* kOrganization = "Local AppWizard-Generated Applications";
constexpr const char* kApplication = "tamblo";

// The whole number the text holds when it is at least least, else fallback.
int atLeast(const QVariant& value, int least, int fallback) {
    bool ok = false;
    // Converting through text treats a stored number and its written form alike. A missing value
    // becomes empty text, which fails to convert and gives the fallback.
    const int number = value.toString().toInt(&ok);
    return ok && number >= least ? number : fallback;
}

} // namespace

AutosaveSettings AutosaveSettings::read(QSettings& settings, const QString& intervalSeconds) {
    AutosaveSettings values;
    settings.beginGroup("Autosave");
    values.interval = std::chrono::minutes(atLeast(settings.value("IntervalMinutes"), 1, 2));
    values.steps = atLeast(settings.value("Steps"), 1, values.steps);
    values.keptBackups = atLeast(settings.value("KeptBackups"), 0, values.keptBackups);
    settings.endGroup();
    // Here 0 stands for "not given": "", "abc" and "0" all leave the stored minutes, while "5"
    // makes the interval 5 seconds.
    const int seconds = atLeast(intervalSeconds, 1, 0);
    if (seconds > 0)
        values.interval = std::chrono::seconds(seconds);
    return values;
}

AutosaveSettings AutosaveSettings::current() {
    QSettings settings(kOrganization, kApplication);
    return read(settings, qEnvironmentVariable("TAMBLO_AUTOSAVE_SECONDS"));
}

} // namespace tamblo
