/*
 * Checks which autosave settings come out of an ini file and which folder holds the editor's
 * state. The settings cases run through one table, each with a file of its own, so no value
 * carries over to the next case.
 */
#include "app/doc/AutosaveSettings.h"
#include "app/doc/StateFolder.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using tamblo::AutosaveSettings;
using namespace std::chrono_literals;

namespace {

TEST(AutosaveSettings, ReadsTheSettingsTakesDefaultsForBadValuesAndTheEnvironmentForTests) {
    struct Case {
        const char* what;
        QVariant minutes, steps, kept;
        QString seconds;
        std::chrono::milliseconds interval;
        int expectedSteps, expectedKept;
    } cases[] = {
        {"nothing set", {}, {}, {}, "", 2min, 50, 10},
        {"all set", 5, 20, 0, "", 5min, 20, 0},
        {"out of range", 0, -1, -3, "0", 2min, 50, 10},
        {"not numbers", "soon", "x", "", "fast", 2min, 50, 10},
        {"shortened for a test", 5, {}, {}, "3", 3s, 50, 10},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        QSettings settings(folder.filePath("settings.ini"), QSettings::IniFormat);
        settings.beginGroup("Autosave");
        // An invalid QVariant, the table's {}, leaves its key out of the file. That keeps a
        // missing key apart from one set to an empty string, which is the last value of "not
        // numbers".
        for (const auto& [key, value] :
             {std::pair{"IntervalMinutes", c.minutes}, std::pair{"Steps", c.steps},
              std::pair{"KeptBackups", c.kept}})
            if (value.isValid())
                settings.setValue(key, value);
        settings.endGroup();
        // The seconds win over the minutes when they are a positive number: 5 minutes with "3"
        // gives 3 s. With "0" or "fast" the minutes decide.
        const AutosaveSettings read = AutosaveSettings::read(settings, c.seconds);
        EXPECT_EQ(read.interval, c.interval) << c.what;
        EXPECT_EQ(read.steps, c.expectedSteps) << c.what;
        EXPECT_EQ(read.keptBackups, c.expectedKept) << c.what;
    }
}

TEST(StateFolder, IsTamblosInTheXdgStateFolderOrBelowHome) {
    const char* saved = std::getenv("XDG_STATE_HOME");
    // Copied before the first setenv, which may invalidate the pointer getenv returned.
    const std::string previous = saved ? saved : "";
    setenv("XDG_STATE_HOME", "/somewhere/state", 1);
    EXPECT_EQ(tamblo::stateFolder(), "/somewhere/state/tamblo");
    // A relative value is not a valid one.
    for (const char* ignored : {"relative/state", ""}) {
        setenv("XDG_STATE_HOME", ignored, 1);
        EXPECT_EQ(tamblo::stateFolder(), QDir::homePath() + "/.local/state/tamblo") << ignored;
    }
    if (saved)
        setenv("XDG_STATE_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
}

} // namespace
