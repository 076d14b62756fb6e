/*
 * Each chunk of Lua text goes through LiteralChunk::run, and its effect is compared with what Lua
 * itself does with the same text. luaRun produces the reference in a state of its own, build runs
 * the chunk in a second fresh state, and globals renders either global table as text through dump,
 * so that one string comparison covers nested values. The states open no libraries, so "{}" means
 * that nothing was assigned. Chunks that are declined, stopped or short of memory must leave
 * exactly that. The stack is checked as well, because run works on the caller's state.
 */
#include "game/lua/LiteralChunk.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace trelis {
namespace {

// Lets a unique_ptr own a state: lua_close frees everything the state still holds, and unique_ptr
// does not call it for a null pointer.
struct StateCloser {
    void operator()(lua_State* state) const { lua_close(state); }
};
using State = std::unique_ptr<lua_State, StateCloser>;

// No library is opened, so the global table starts empty and holds no _G entry pointing back at
// itself.
State newState() {
    return State(luaL_newstate());
}

// The value at index as text that tells apart everything a run can leave: integers from
// floats, every float by its bits, strings by their bytes, tables by their sorted entries.
std::string dump(lua_State* state, int index) {
    // The traversal below pushes values, after which a relative index such as -1 would name a
    // different slot.
    index = lua_absindex(state, index);
    switch (lua_type(state, index)) {
    case LUA_TNIL:
        return "nil";
    case LUA_TBOOLEAN:
        return lua_toboolean(state, index) ? "true" : "false";
    case LUA_TNUMBER: {
        // Integer 1 becomes "i1" and float 1.0 becomes "f4607182418800017408", although Lua
        // compares the two as equal.
        if (lua_isinteger(state, index))
            return "i" + std::to_string(lua_tointeger(state, index));
        const double number = lua_tonumber(state, index);
        std::uint64_t bits = 0;
        // Copying the bits keeps -0.0 apart from 0.0 and lets a NaN match a NaN of the same bits,
        // which comparing doubles could not do.
        std::memcpy(&bits, &number, sizeof bits);
        return "f" + std::to_string(bits);
    }
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* const text = lua_tolstring(state, index, &length);
        // The explicit length keeps zero bytes inside the string.
        return "s'" + std::string(text, length) + "'";
    }
    case LUA_TTABLE: {
        std::vector<std::pair<std::string, std::string>> entries;
        // A nil key starts the traversal. Each lua_next replaces the key with the next key and its
        // value, and pushes nothing once the table is exhausted.
        lua_pushnil(state);
        while (lua_next(state, index) != 0) {
            // The recursion ends only for tables without cycles, which literal chunks in a state
            // without _G cannot produce.
            entries.emplace_back(dump(state, -2), dump(state, -1));
            // Drops the value but leaves the key, which the next lua_next needs.
            lua_pop(state, 1);
        }
        // Lua promises no traversal order, and two equal tables built in different ways may differ
        // in it. Sorted, {a = 1, 2} reads "{i1=i2,s'a'=i1,}" either way.
        std::sort(entries.begin(), entries.end());
        std::string text = "{";
        for (const auto& [key, value] : entries)
            text += key + "=" + value + ",";
        return text + "}";
    }
    default:
        // Other types are told apart by type name alone, so two different functions would look
        // equal.
        return lua_typename(state, lua_type(state, index));
    }
}

// Pushes the global table for dump and pops it again, so the stack depth checks in the tests are
// not disturbed.
std::string globals(lua_State* state) {
    lua_pushglobaltable(state);
    std::string text = dump(state, -1);
    lua_pop(state, 1);
    return text;
}

// The stop callback answers false each time, so this helper cannot end in Outcome::stopped.
LiteralChunk::Outcome build(lua_State* state, const std::string& text) {
    return LiteralChunk::run(state, text, [] { return false; });
}

// What Lua's own run of the chunk leaves in the globals, or "error: ..." when it fails.
std::string luaRun(const std::string& text) {
    const State state = newState();
    // Mode "t" admits text chunks only. A failed load and a failed call both leave their message
    // on top of the stack, and it is copied into the result before the state closes.
    if (luaL_loadbufferx(state.get(), text.data(), text.size(), "=", "t") != LUA_OK ||
        lua_pcall(state.get(), 0, 0, 0) != LUA_OK)
        return std::string("error: ") + lua_tostring(state.get(), -1);
    return globals(state.get());
}

// Chunks the build takes: what it leaves is what Lua's run leaves, value for value.
class LiteralChunkBuilt : public testing::TestWithParam<std::string> {};

// Lua has to accept the chunk first, or there would be nothing to compare with. rfind with
// position 0 tests for a prefix, and a dumped table begins with "{", so it cannot be mistaken for
// an error.
TEST_P(LiteralChunkBuilt, LeavesWhatLuaLeaves) {
    const std::string& text = GetParam();
    const std::string expected = luaRun(text);
    ASSERT_EQ(expected.rfind("error", 0), std::string::npos) << expected;
    const State state = newState();
    ASSERT_EQ(build(state.get(), text), LiteralChunk::Outcome::built) << text;
    EXPECT_EQ(globals(state.get()), expected) << text;
    EXPECT_EQ(lua_gettop(state.get()), 0);
}

// Each step adds two positional items and one named field: step 1 gives 'v1', 0.250000, k1 = 1.
// The table thus has 2 * items array entries, and commas and semicolons both occur as separators.
std::string longTable(int items) {
    std::string text = "t = {";
    for (int i = 0; i < items; ++i)
        text += "'v" + std::to_string(i) + "', " + std::to_string(i * 0.25) + ", k" +
                std::to_string(i) + " = " + std::to_string(i) + "; ";
    return text + "}";
}

// Among the numbers, 9223372036854775807 is the largest integer and 9223372036854775808 already
// reads as a float; -0 is integer zero while -0.0 keeps its sign. "--[" without a second bracket
// opens an ordinary line comment, so the line after it still runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, LiteralChunkBuilt,
    testing::Values(
        // A level file as the editor writes it.
        "levelStatics = {\n{ name='road_ramp000', clazz='road_ramp', pos={0,4.5,-32}, "
        "flipCull=0,\n\trot={0.998751,0,-0.0499792,0,1,0,0.0499792,0,0.998751} },\n}\n"
        "levelThings = {\n{ name='cone000', clazz='cone', static='road_ramp000', "
        "pos={-1.5,0.15,4},\n\trot={1,0,0,0,1,0,0,0,1} },\n}\n"
        "levelStaticLinks = {\n{ e1name='a', e2name='b', tag1name='end', tag2name='start', "
        "flips1={1,1,1}, flips2={1,-1,1} },\n}\n",
        "inf = 1/0 ninf = -1/0 nan = 0/0 half = 3/2 neg = - 2 / 4 tiny = 1e-400 big = 1e999",
        "i = {0, 007, 9223372036854775807, 9223372036854775808, -9223372036854775808, -0, -0.0}",
        "f = {1e5, .5, 5., 1.5E+3, 2e-3, 0x10, 0xA.8p1, 0Xff, 123456789012345678901234567890}",
        R"(s = {'', "dq", 'it\'s', "it's"})",
        "e = {'a\\nb\\tc\\\\d\\'e\\\"f', \"\\65\\066\\0677\\x41\\x7a\", '\\z\n   joined', "
        "'line\\\nbreak', 'cr\\\r\nlf', 'lfcr\\\n\rx', '\\a\\b\\f\\v\\r', 'raw\x01\xff'}",
        "b = {true, false, nil, 4, x = nil, y = true}",
        "t = {1, 2, {3, {4, {}}}, a = {b = {c = 'd'}},}\nt = {'again'};;;",
        "dup = {a = 1, a = 2, 'p', a = 3}\nx = 1 x = 2",
        "-- a comment\nx = 1 -- trailing\n--[==[ long ]] ]=] ]==] y = 2 --[[ z = 3 ]]",
        "--[\nw = 1\n--[=x\nv = 2", "", ";", "last = 'no newline at the end'"),
    [](const testing::TestParamInfo<std::string>& param) {
        // Test names must be unique and made of plain characters, so the index stands in for the
        // chunk's text.
        return "chunk" + std::to_string(param.index);
    });

TEST(LiteralChunk, LongTablesLeaveWhatLuaLeaves) {
    // Past Lua's flush of 50 items and its 255 directly addressed constants.
    for (const int items : {49, 50, 51, 400}) {
        // 49, 50 and 51 steps give 98, 100 and 102 positional items, just around two full batches
        // of 50.
        const std::string text = longTable(items);
        const State state = newState();
        ASSERT_EQ(build(state.get(), text), LiteralChunk::Outcome::built) << items;
        EXPECT_EQ(globals(state.get()), luaRun(text)) << items;
    }
}

// Chunks the build leaves to Lua, assigning nothing: other statements and expressions, and
// text Lua refuses.
class LiteralChunkNotLiteral : public testing::TestWithParam<std::string> {};

// The assignment put in front is valid by itself. A build that assigned while reading would leave
// "{s'before'=i1,}" when it met the part it declines.
TEST_P(LiteralChunkNotLiteral, AssignsNothing) {
    const State state = newState();
    EXPECT_EQ(build(state.get(), "before = 1\n" + GetParam()), LiteralChunk::Outcome::notLiteral)
        << GetParam();
    EXPECT_EQ(globals(state.get()), "{}");
    EXPECT_EQ(lua_gettop(state.get()), 0);
}

// Some cases are valid Lua beyond plain literals, such as a = 1 + 2; others Lua refuses too, such
// as a = {1 2}. The last one nests 101 tables.
INSTANTIATE_TEST_SUITE_P(
    Cases, LiteralChunkNotLiteral,
    testing::Values("a = b", "a = 1 + 2", "a = {[1] = 2}", "local a = 1", "a.b = 1", "a, b = 1, 2",
                    "a = f()", "a = 'x' .. 'y'", "a = [[long]]", "a = '\\u{41}'", "a = '\\q'",
                    "a = '\\256'", "a = '\\x4'", "a = 2^2", "a = -2^2", "a = 1/0/0", "a = 1 // 2",
                    "a = - -1", "a = not true", "a = #t", "a = {1} b = c", "a = ", "a = {",
                    "a = {1 2}", "a = 'unterminated", "a = 'broken\nline'", "= 1", "a = 1e",
                    "a = 3x", "a = 0x", "a == 1", "end = 1", "a = {end = 1}", "a = {1}.x",
                    "a = {} ('call')", "--[[ unfinished", "#!/bin/lua", "\x1bLua",
                    "a = " + std::string(101, '{') + std::string(101, '}')),
    [](const testing::TestParamInfo<std::string>& param) {
        return "chunk" + std::to_string(param.index);
    });

// Constructors of 49 items each, nested: Lua's compiler runs out of registers a few levels
// down. The build never takes a chunk Lua refuses, and what it takes it leaves as Lua does.
TEST(LiteralChunk, NeverTakesWhatLuaRefuses) {
    int taken = 0;
    for (int depth = 1; depth <= 8; ++depth) {
        std::string text = "t = ";
        for (int level = 0; level < depth; ++level) {
            // The 49 items stay one short of a batch, so they still occupy registers while the
            // constructor nested after them is compiled.
            text += "{";
            for (int i = 0; i < 49; ++i)
                text += std::to_string(i) + ",";
        }
        text += std::string(static_cast<std::size_t>(depth), '}');
        const std::string expected = luaRun(text);
        const State state = newState();
        const LiteralChunk::Outcome outcome = build(state.get(), text);
        // Where Lua fails, the build must decline. Where Lua succeeds, the build may still
        // decline, but if it accepts, the results must match.
        if (expected.rfind("error", 0) == 0) {
            EXPECT_EQ(outcome, LiteralChunk::Outcome::notLiteral) << depth << ": " << expected;
            continue;
        }
        if (outcome == LiteralChunk::Outcome::built) {
            ++taken;
            EXPECT_EQ(globals(state.get()), expected) << depth;
        }
    }
    // Without this the test would pass for a build that declined every depth.
    EXPECT_GE(taken, 2);
}

TEST(LiteralChunk, StopEndsTheBuildAndAssignsNothing) {
    std::string text = "first = 1\nt = {";
    for (int i = 0; i < 20000; ++i) {
        text += '{';
        text += std::to_string(i);
        text += "},";
    }
    text += "}\n";
    const State state = newState();
    int asked = 0;
    // The third question is answered with true. The count must then stay at 3, so the build may
    // not ask again after being told to stop, and the finished assignment to first must not show
    // either.
    EXPECT_EQ(LiteralChunk::run(state.get(), text, [&asked] { return ++asked == 3; }),
              LiteralChunk::Outcome::stopped);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(globals(state.get()), "{}");
    EXPECT_EQ(lua_gettop(state.get()), 0);
}

// A state whose allocator refuses to hold more than a ceiling.
struct Ceiling {
    // Bytes currently allocated through boundedAllocate.
    std::size_t held = 0;
    // Starts without a bound so that creating the state cannot fail on it.
    std::size_t limit = SIZE_MAX;
};

// Follows Lua's allocator contract: a new size of zero frees, anything else resizes, and null
// reports failure with the old block left intact.
void* boundedAllocate(void* data, void* block, std::size_t oldSize, std::size_t newSize) {
    auto& ceiling = *static_cast<Ceiling*>(data);
    // For a new block Lua passes a type tag in oldSize instead of a size, so it must not be
    // counted.
    const std::size_t old = block != nullptr ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        ceiling.held -= old;
        return nullptr;
    }
    // Only growth can be refused. With 1000 bytes held and a limit of 1100, growing a block from
    // 100 to 300 would make 1200 and returns null.
    if (newSize > old && ceiling.held + newSize - old > ceiling.limit)
        return nullptr;
    void* const resized = std::realloc(block, newSize);
    if (resized != nullptr)
        ceiling.held = ceiling.held - old + newSize;
    return resized;
}

TEST(LiteralChunk, RefusedMemoryEndsTheBuildAndAssignsNothing) {
    std::string text = "small = 1\nt = {";
    for (int i = 0; i < 100000; ++i)
        text += "{},";
    text += "}\n";
    // Declared before closer, so it outlives the state: lua_close still frees through
    // boundedAllocate and updates held.
    Ceiling ceiling;
    lua_State* const state = lua_newstate(boundedAllocate, &ceiling);
    ASSERT_NE(state, nullptr);
    const State closer(state);
    // Leaves 1048576 bytes beyond the bare state. The 100000 inner tables would have to fit in
    // about 10 bytes each, so the build must run out.
    ceiling.limit = ceiling.held + (std::size_t{1} << 20);
    EXPECT_EQ(build(state, text), LiteralChunk::Outcome::outOfMemory);
    // This outcome leaves Lua's message on the stack, and the caller has to pop it.
    EXPECT_STREQ(lua_tostring(state, -1), "not enough memory");
    lua_pop(state, 1);
    EXPECT_EQ(globals(state), "{}");
    // The collector runs again after the build.
    EXPECT_NE(lua_gc(state, LUA_GCISRUNNING), 0);
}

} // namespace
} // namespace trelis
