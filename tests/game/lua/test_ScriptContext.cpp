/*
 * Small Lua files are run through ScriptContext, and the tests check the globals they leave, the
 * errors they raise and the state of the context afterwards. The first group covers paths, file
 * sizes and failing scripts; the ScriptContextBudget tests cover instruction, CPU time and memory
 * limits and stop requests. To show which limit ended a run, a test typically raises the others
 * out of reach and compares the cause text. runError catches the expected error, and secondsTaken
 * measures how long stopping took.
 */
#include "game/lua/EScriptError.h"
#include "game/lua/ScriptContext.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <future>
#include <limits>
#include <stop_token>
#include <string>
#include <thread>

namespace trelis {
namespace {

using testsupport::TemporaryFolder;

using testing::HasSubstr;
using namespace std::chrono_literals;

// The error of a run that must fail.
EScriptError runError(ScriptContext& script, const std::string& file, std::stop_token stop = {}) {
    // The error is returned by value so that callers can compare its cause. If nothing is thrown,
    // the failure is recorded and an error with an empty cause is returned, which lets the caller
    // continue. A default stop token can never request a stop.
    try {
        script.run(file, std::move(stop));
    } catch (const EScriptError& error) {
        return error;
    }
    ADD_FAILURE() << file << " ran without error";
    return EScriptError(file, "");
}

// Seconds of wall time a call takes (printed for the record, bounded loosely).
template <typename Call> double secondsTaken(Call call) {
    // A steady clock is not shifted by changes to the system time. It includes time spent waiting
    // for a processor, which CPU time does not.
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Limits where only CPU time stops an endless loop.
ScriptLimits cpuTimeOnly(std::chrono::nanoseconds cpuTime) {
    ScriptLimits limits;
    // The largest possible count, so that the budget cannot run out before the CPU time does.
    limits.instructionBudget = std::numeric_limits<std::uint64_t>::max();
    limits.cpuTimeFloor = cpuTime;
    return limits;
}

TEST(ScriptContext, FilesRunIntoOneContextShareGlobals) {
    TemporaryFolder files;
    files.write("a.lua", "first = 1\nshared = 'a'\n");
    files.write("b.lua", "second = first + 1\nshared = 'b'\n");
    ScriptContext script(files.base());
    script.run("a.lua");
    // The order matters: b.lua reads first, which a.lua assigned, and replaces shared.
    script.run("b.lua");

    EXPECT_EQ(script.global("second").asNumber(), 2.0);
    EXPECT_EQ(script.global("shared").asString(), "b");
    EXPECT_TRUE(script.global("third").isNil());
    EXPECT_EQ(script.currentFile(), files.base() + "b.lua");
    EXPECT_EQ(lua_gettop(script.state()), 0);
}

TEST(ScriptContext, BaseDirectoryIsPrependedAsText) {
    TemporaryFolder files;
    files.write("defs_tags.lua", "tags = 3\n");
    // No separator is inserted: the base ending in "defs_" joined with "tags.lua" names
    // defs_tags.lua.
    ScriptContext script(files.base() + "defs_");
    script.run("tags.lua");
    EXPECT_EQ(script.global("tags").asNumber(), 3.0);
}

// Files are read in blocks of at most 64 KB sized to the file: an empty file, one
// of a single byte and ones ending at, just past and well past a block boundary.
TEST(ScriptContext, FilesOfAnySizeRunWhole) {
    TemporaryFolder files;
    ScriptContext script(files.base());
    files.write("empty.lua", "");
    script.run("empty.lua");
    files.write("one.lua", ";");
    script.run("one.lua");
    for (const std::size_t size : {std::size_t{65536}, std::size_t{65537}, std::size_t{200000}}) {
        // "n = n + 1" lines padded with spaces to the size; the count proves every block ran.
        std::string text = "n = 0\n";
        std::size_t lines = 0;
        // The first line takes 6 bytes and each further one 10. A size of 65536 fits 6553 lines
        // exactly, 65537 leaves one space, and 200000 fits 19999 lines and four spaces.
        while (text.size() + 10 <= size) {
            text += "n = n + 1\n";
            ++lines;
        }
        text.append(size - text.size(), ' ');
        files.write("sized.lua", text);
        // All sizes share one context and one file name; the leading n = 0 resets the count left
        // by the previous run.
        script.run("sized.lua");
        EXPECT_EQ(script.global("n").asNumber(), static_cast<double>(lines)) << size;
    }
}

// One failing script. The text is a std::string because the binary case contains a zero byte, and
// cause is a part of the expected message, not the whole.
struct BadFile {
    const char* name;
    std::string text;
    const char* cause;
};

class ScriptContextBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(ScriptContextBadFile, GivesClearErrorAndContextStaysUsable) {
    TemporaryFolder files;
    const std::string path = files.write("bad.lua", GetParam().text);
    files.write("good.lua", "after = 'ok'\n");
    // Two million instructions and 1048576 bytes, low enough for the looping and allocating cases
    // to end quickly.
    ScriptContext script(files.base(), ScriptLimits{2'000'000, 1 << 20});
    // Stands for a value the caller already had on the stack. The depth of 1 checked later shows
    // that the failed run removed its own values and left this one.
    lua_pushinteger(script.state(), 7);

    try {
        script.run("bad.lua");
        FAIL() << "no error for " << GetParam().name;
    } catch (const EScriptError& error) {
        EXPECT_EQ(error.scriptFile(), path);
        EXPECT_THAT(error.cause(), HasSubstr(GetParam().cause));
        EXPECT_EQ(std::string(error.what()), path + ": " + error.cause());
    }
    EXPECT_EQ(lua_gettop(script.state()), 1);
    // A limit reached in the failed run must not keep the next run from working.
    script.run("good.lua");
    EXPECT_EQ(script.global("after").asString(), "ok");
}

// A depth of 3 gives x = {{{}}}.
std::string deepNesting(int depth) {
    return "x = " + std::string(static_cast<std::size_t>(depth), '{') +
           std::string(static_cast<std::size_t>(depth), '}') + "\n";
}

// The os, io, require and load cases rely on those globals being nil in a script. The binary text
// is given its length of 12, since the literal would otherwise end at its zero byte. The two
// allocating loops must meet the memory limit before the instruction budget.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptContextBadFile,
    testing::Values(
        BadFile{"syntax", "a = 1\nb = = 2\n", "line 2: unexpected symbol near '='"},
        BadFile{"runtime", "a = 1\nb = nil + 1\n", "line 2: attempt to perform arithmetic"},
        BadFile{"os", "os.execute('touch /tmp/tamblo-pwned')\n",
                "attempt to index a nil value (global 'os')"},
        BadFile{"io", "local f = io.open('x')\n", "global 'io'"},
        BadFile{"require", "require('os')\n", "global 'require'"},
        BadFile{"load", "load('x = 1')()\n", "global 'load'"},
        BadFile{"binary", std::string("\x1bLua\x54\x00\x19\x93\r\n\x1a\n", 12), "binary chunk"},
        BadFile{"endless", "while true do end\n", "instruction budget of 2000000"},
        BadFile{"allocates", "t = {}\nlocal i = 1\nwhile true do t[i] = {i, i, i}; i = i + 1 end\n",
                "memory limit of 1048576 bytes"},
        BadFile{"long string", "s = 'x'\nwhile true do s = s .. s end\n", "memory limit"},
        BadFile{"nesting", deepNesting(100000), "C stack overflow"}),
    [](const testing::TestParamInfo<BadFile>& param) {
        // Test names may not contain spaces, so "long string" becomes long_string.
        std::string name = param.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST(ScriptContext, MissingFileNamesPathAndReason) {
    TemporaryFolder files;
    ScriptContext script(files.base());
    try {
        script.run("absent.lua");
        FAIL() << "no error";
    } catch (const EScriptError& error) {
        EXPECT_EQ(error.scriptFile(), files.base() + "absent.lua");
        // The reason after the colon is the system's own text for a missing file.
        EXPECT_EQ(error.cause(), "cannot open file: No such file or directory");
    }
}

// Lua carries out assignments as it reaches them and takes none back. Calling the undefined
// error_here fails on the second line, so before is set and after is not.
TEST(ScriptContext, FailedRunKeepsWhatItAssigned) {
    TemporaryFolder files;
    files.write("half.lua", "before = 'set'\nerror_here()\nafter = 'set'\n");
    ScriptContext script(files.base());
    EXPECT_THROW(script.run("half.lua"), EScriptError);
    EXPECT_EQ(script.global("before").asString(), "set");
    EXPECT_TRUE(script.global("after").isNil());
}

TEST(ScriptContext, LimitsApplyPerRunAndNotToReading) {
    TemporaryFolder files;
    files.write("loop.lua", "n = 0\nfor i = 1, 30000 do n = n + 1 end\n");
    ScriptContext script(files.base(), ScriptLimits{200'000, 1 << 20});
    // Each pass of the loop takes about four instructions, so one run uses some 120000 of the
    // 200000 allowed. Five runs would far exceed the budget if it were not renewed for each.
    for (int run = 0; run < 5; ++run)
        script.run("loop.lua");
    EXPECT_EQ(script.global("n").asNumber(), 30000.0);
    EXPECT_GT(script.memoryInUse(), 0u);
}

} // namespace
} // namespace trelis

namespace trelis {
namespace {

TEST(ScriptContextBudget, DefaultsStopAnEndlessLoopAfterAboutASecondOfCpuTime) {
    TemporaryFolder files;
    files.write("loop.lua", "while true do end\n");
    ScriptLimits limits;
    // Only the instruction budget is lifted; the CPU time limit stays at its default, which is
    // what the test measures.
    limits.instructionBudget = std::numeric_limits<std::uint64_t>::max();
    ScriptContext script(files.base(), limits);
    std::string cause;
    const double taken = secondsTaken([&] { cause = runError(script, "loop.lua").cause(); });
    std::printf("endless loop stopped after %.2f s\n", taken);
    EXPECT_EQ(cause, "stopped after exceeding the CPU time limit of 1.0 s");
    // A loop on one thread cannot use a second of CPU time in much less than a second of wall
    // time. The upper bound is wide because a busy machine may give the thread little processor
    // time.
    EXPECT_GE(taken, 0.9);
    EXPECT_LT(taken, 30.0);
}

TEST(ScriptContextBudget, DefaultMemoryFloorStopsATableBombInASmallFile) {
    TemporaryFolder files;
    files.write("bomb.lua", "t = {}\nlocal i = 1\nwhile true do t[i] = {i, i, i}; i = i + 1 end\n");
    ScriptLimits limits;
    limits.cpuTimeFloor = 1h; // slow builds take longer than the default to fill the floor
    ScriptContext script(files.base(), limits);
    EXPECT_EQ(runError(script, "bomb.lua").cause(),
              "stopped after exceeding the memory limit of 134217728 bytes");
    std::printf("table bomb held %zu bytes when stopped\n", script.memoryInUse());
    // Allows 1 MiB above the limit of 128 MiB.
    EXPECT_LE(script.memoryInUse(), std::size_t{134217728} + (1 << 20));
}

TEST(ScriptContextBudget, MemoryLimitGrowsWithTheFileSize) {
    TemporaryFolder files;
    const std::string allocate = "t = {}\nfor i = 1, 30000 do t[i] = {i} end\nn = #t\n";
    files.write("small.lua", allocate);
    // The padding is a comment, so both files do the same work and differ only in size.
    files.write("padded.lua", allocate + "--" + std::string(1 << 20, 'x') + "\n");
    ScriptLimits limits;
    limits.memoryFloor = 1 << 20;
    // The small file's few dozen bytes times 8 stay below the floor, so the floor of 1048576
    // applies. The padded file has over 1048576 bytes, which allows more than 8 MiB.
    limits.memoryPerFileByte = 8;

    ScriptContext small(files.base(), limits);
    EXPECT_THAT(runError(small, "small.lua").cause(), HasSubstr("memory limit of 1048576 bytes"));
    ScriptContext padded(files.base(), limits);
    padded.run("padded.lua");
    EXPECT_EQ(padded.global("n").asNumber(), 30000.0);
}

// A file without end (a device) is read only as far as the run may hold: the run stops at the
// memory limit, quickly, however much CPU time it may use.
TEST(ScriptContextBudget, AFileWithoutEndIsReadNoFurtherThanTheMemoryLimit) {
    ScriptLimits limits;
    limits.memoryFloor = 1 << 20;
    limits.cpuTimeFloor = 1h;
    // With an empty base directory the absolute path is used unchanged.
    ScriptContext script("", limits);
    EXPECT_EQ(runError(script, "/dev/zero").cause(),
              "stopped after exceeding the memory limit of 1048576 bytes");
}

TEST(ScriptContextBudget, StopRequestedFromAnotherThreadEndsTheRun) {
    TemporaryFolder files;
    files.write("loop.lua", "n = 0\nwhile true do n = n + 1 end\n");
    // An hour of CPU time and no effective instruction budget leave the stop request as the way
    // this loop ends in practice.
    ScriptContext script(files.base(), cpuTimeOnly(1h));
    std::stop_source cancel;
    // Declared after cancel, so the thread is joined before the stop source it uses is destroyed.
    std::jthread canceller([&] {
        // Gives the loop time to get going, so that the request arrives during the run.
        std::this_thread::sleep_for(100ms);
        cancel.request_stop();
    });
    EXPECT_EQ(runError(script, "loop.lua", cancel.get_token()).cause(), "stopped on request");
    // The same context runs again once the request is gone.
    files.write("after.lua", "after = 1\n");
    script.run("after.lua");
    EXPECT_EQ(script.global("after").asNumber(), 1.0);
}

TEST(ScriptContextBudget, StopRequestedBeforeTheRunExecutesNothing) {
    TemporaryFolder files;
    files.write("set.lua", "x = 1\n");
    ScriptContext script(files.base());
    std::stop_source cancel;
    cancel.request_stop();
    EXPECT_EQ(runError(script, "set.lua", cancel.get_token()).cause(), "stopped on request");
    // The request has to be noticed before the first statement, since this chunk is far too short
    // to be interrupted midway.
    EXPECT_TRUE(script.global("x").isNil());
}

// Each concatenation below copies 96 MB: a thousand of them, the count hook's
// interval, take tens of seconds, so only a forced hook stops the loop soon.
TEST(ScriptContextBudget, CpuTimeStopsALoopOfSlowInstructionsWithoutWaitingForTheCountHook) {
    TemporaryFolder files;
    // Doubling one byte 25 times gives 33554432 bytes, and tripling that gives 100663296, the
    // length of s in the endless loop.
    files.write("slow.lua", "local s = 'x'\nfor i = 1, 25 do s = s .. s end\ns = s .. s .. s\n"
                            "while true do local u = s .. s end\n");
    ScriptLimits limits = cpuTimeOnly(300ms);
    // Raises the memory limit to 1 GiB so that s and the joined string of 201326592 bytes fit, and
    // CPU time is the limit that is reached.
    limits.memoryFloor = std::size_t{1} << 30;
    ScriptContext script(files.base(), limits);
    std::string cause;
    const double taken = secondsTaken([&] { cause = runError(script, "slow.lua").cause(); });
    std::printf("loop of 96 MB concatenations stopped after %.2f s\n", taken);
    EXPECT_EQ(cause, "stopped after exceeding the CPU time limit of 0.3 s");
    // Far less than a thousand of these concatenations would take, so waiting for the next regular
    // hook would fail here.
    EXPECT_LT(taken, 10.0);
}

// A run watched with a short allowance while another with a long one is in
// progress: the watchdog must wake for the earlier deadline.
TEST(ScriptContextBudget, WatchdogKeepsEachConcurrentRunsOwnDeadline) {
    TemporaryFolder files;
    files.write("loop.lua", "while true do end\n");
    std::stop_source stopLong;
    // The long run has its own context on its own thread, because a Lua state must not be used by
    // two threads at once.
    auto longRun = std::async(std::launch::async, [&] {
        ScriptContext script(files.base(), cpuTimeOnly(1h));
        return runError(script, "loop.lua", stopLong.get_token()).cause();
    });
    // Lets the long run start first, so that its one-hour deadline is already being watched when
    // the 200 ms one is added.
    std::this_thread::sleep_for(100ms);
    ScriptContext script(files.base(), cpuTimeOnly(200ms));
    std::string cause;
    const double taken = secondsTaken([&] { cause = runError(script, "loop.lua").cause(); });
    EXPECT_EQ(cause, "stopped after exceeding the CPU time limit of 0.2 s");
    EXPECT_LT(taken, 20.0);
    // Must come before get(), which would otherwise wait for the long run's hour of CPU time. The
    // cause also shows that the short run's deadline did not end the long one.
    stopLong.request_stop();
    EXPECT_EQ(longRun.get(), "stopped on request");
}

} // namespace
} // namespace trelis
