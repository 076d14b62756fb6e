/*
 * Runs the editor as a child process with no display to connect to, gathers its output and exit
 * status into an Outcome and checks them against what the command line options should give.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

using ::testing::HasSubstr;

namespace {

// A status of -1 stays in place when the pipe could not be opened, so neither an expected 0 nor 1
// can match.
struct Outcome {
    int status = -1;
    std::string output;
};

// The editor run with no display at all, its standard output and error together.
Outcome runEditor(const std::string& arguments) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "
                                "ASAN_OPTIONS=detect_leaks=0 '" TAMBLO_EDITOR "' " +
                                arguments + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 512> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    // A child killed by a signal gets 128 plus the signal's number, as shells do: signal 11 gives
    // 139.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

TEST(CommandLine, HelpAndVersionAnswerWithoutADisplay) {
    const Outcome help = runEditor("--help");
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_THAT(help.output, HasSubstr("--data <DIR>"));
    EXPECT_THAT(help.output, HasSubstr("[level.lua]"));
    EXPECT_THAT(help.output, HasSubstr("--version"));

    const Outcome version = runEditor("--version");
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_THAT(version.output, HasSubstr("tamblo " TAMBLO_VERSION));
}

TEST(CommandLine, AnUnknownOptionIsRefusedWithoutADisplay) {
    const Outcome run = runEditor("--no-such-option");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("no-such-option"));
}

} // namespace
