/*
 * A script defines three tables, and visit walks each with LuaArrayIterator, to show that
 * iteration goes from index 1 to the first nil and leaves the Lua stack balanced.
 */
#include "game/lua/LuaArrayIterator.h"
#include "game/lua/ScriptContext.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

namespace trelis {
namespace {

using testsupport::TemporaryFolder;

std::vector<std::string> visit(ScriptContext& script, const char* global) {
    std::vector<std::string> seen;
    LuaRef table = script.global(global);
    // Measured with the table already pushed, so each pass must find one slot more, however many
    // elements came before.
    const int above = lua_gettop(script.state());
    LuaArrayIterator it(table);
    while (it.hasNext()) {
        const LuaRef& element = it.next();
        EXPECT_EQ(lua_gettop(script.state()), above + 1) << "one element above the table";
        seen.push_back(element.asString());
    }
    return seen;
}

TEST(LuaArrayIterator, VisitsElementsInOrderUpToFirstNil) {
    TemporaryFolder files;
    files.write("arrays.lua", R"(
gap = {'a', 'b', nil, 'd'}
empty = {}
mixed = {'one', 'two', key = 'skipped', [2.5] = 'skipped', [0] = 'skipped', 'three'}
)");
    ScriptContext script(files.base());
    script.run("arrays.lua");

    // The nil at index 3 hides 'd' at index 4. In mixed, keyed entries take no position, so
    // 'three' is element 3.
    EXPECT_THAT(visit(script, "gap"), testing::ElementsAre("a", "b"));
    EXPECT_THAT(visit(script, "empty"), testing::IsEmpty());
    EXPECT_THAT(visit(script, "mixed"), testing::ElementsAre("one", "two", "three"));
    EXPECT_EQ(lua_gettop(script.state()), 0);
}

} // namespace
} // namespace trelis
