/*
 * Runs the info command with string streams and looks for the parts of its report in turn:
 * adapters and modes, device combinations, chosen settings and statistics. Only fixed text is
 * matched exactly, and values that may vary are left open.
 */
#include "tools/cli/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

using testing::ContainsRegex;
using testing::HasSubstr;

TEST(InfoCommand, PrintsCatalogSettingsAndStatistics) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(tamblo::cli::runCommandLine({"info"}, out, err), 0) << err.str();
    const std::string text = out.str();
    // Only the start is fixed, as the adapter's name is not checked.
    EXPECT_THAT(text, ContainsRegex("^adapter 0 \""));
    EXPECT_THAT(text, HasSubstr("\n  mode 640x480 60 Hz X8R8G8B8\n"));
    EXPECT_THAT(text, HasSubstr("\n  device Hardware accelerated\n"));
    EXPECT_THAT(text, HasSubstr("\n    combination adapter X8R8G8B8 backbuffer X8R8G8B8 windowed\n"
                                "      depth/stencil D16 D24X8 D24S8 D32\n"));
    EXPECT_THAT(text, HasSubstr("\n      present intervals Immediate, Default, One refresh\n"));
    EXPECT_THAT(text, HasSubstr("\nsettings windowed\n  adapter 0, device Hardware accelerated\n"));
    EXPECT_THAT(text, HasSubstr("\n  back buffer X8R8G8B8, depth/stencil D16\n"));
    // Stops at the colon, leaving the rest of the line unchecked.
    EXPECT_THAT(text, HasSubstr("\ndevice statistics HAL (pure hw vp): "));
    // Accepts a rate with two decimals, such as "59.94 fps", and the final $ makes this line the
    // end of the output.
    EXPECT_THAT(
        text,
        ContainsRegex(
            "\nframe statistics [0-9]+\\.[0-9][0-9] fps \\(640x480\\), X8R8G8B8 \\(D16\\)\n$"));
}

TEST(InfoCommand, TakesNoArguments) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(tamblo::cli::runCommandLine({"info", "extra"}, out, err), 2);
    EXPECT_THAT(err.str(), HasSubstr("usage: tamblo-cli"));
    EXPECT_TRUE(out.str().empty());
}
