#include "game/lua/EScriptError.h"
#include "game/lua/ScriptContext.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

namespace trelis {
namespace {

using testsupport::TemporaryFolder;

using testing::HasSubstr;

TEST(ScriptContext, FilesRunIntoOneContextShareGlobals) {
    TemporaryFolder files;
    files.write("a.lua", "first = 1\nshared = 'a'\n");
    files.write("b.lua", "second = first + 1\nshared = 'b'\n");
    ScriptContext script(files.base());
    script.run("a.lua");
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
    ScriptContext script(files.base() + "defs_");
    script.run("tags.lua");
    EXPECT_EQ(script.global("tags").asNumber(), 3.0);
}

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
    ScriptContext script(files.base(), ScriptLimits{2'000'000, 1 << 20});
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
    script.run("good.lua");
    EXPECT_EQ(script.global("after").asString(), "ok");
}

std::string deepNesting(int depth) {
    return "x = " + std::string(static_cast<std::size_t>(depth), '{') +
           std::string(static_cast<std::size_t>(depth), '}') + "\n";
}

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
        EXPECT_EQ(error.cause(), "cannot open file: No such file or directory");
    }
}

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
    for (int run = 0; run < 5; ++run)
        script.run("loop.lua");
    EXPECT_EQ(script.global("n").asNumber(), 30000.0);
    EXPECT_GT(script.memoryInUse(), 0u);
}

} // namespace
} // namespace trelis
