/*
 * The fixture runs one data script, and the tests read its globals through LuaRef and the read
 * helpers, covering conversions, defaults and error texts. A LuaRef stands for a slot on the Lua
 * stack and gives it up when it ends, so refs must end in reverse order of creation. For that
 * reason most tests finish by checking depth() against the refs still alive. Reading a field of
 * something that is not a table throws an EScriptError naming the script file and the path to the
 * value.
 */
#include "game/lua/EScriptError.h"
#include "game/lua/LuaArrayIterator.h"
#include "game/lua/LuaRef.h"
#include "game/lua/ScriptContext.h"

#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lua.hpp>

#include <array>
#include <memory>
#include <string>

namespace trelis {
namespace {

using testsupport::TemporaryFolder;

using testing::ElementsAre;
using testing::HasSubstr;

// Gives each test a fresh folder and a context in which data.lua has already run.
class LuaRefTest : public testing::Test {
protected:
    void SetUp() override {
        // A raw string, so that the \0 in zeroed reaches Lua as an escape instead of ending the
        // C++ literal.
        files.write("data.lua", R"(
t = {
  name = 'road', num = 12, flt = 2.5, zeroed = 'a\0b',
  numstr = '2.5', hexstr = '0x10', badstr = 'abc', sub = {},
  pos3 = {1, 2, 3}, pos2 = {1, 2}, pos5 = 5, posmixed = {'4', 'x', 6},
  q = {0.5, -0.5, 0.25, 0.75}, qshort = {1},
  rot = {1, 2, 3, 4, 5, 6, 7, 8, 9}, rotshort = {1, 2, 3, 4},
}
scalar = 5
grid = {{1}, {2, 3}}
)");
        script = std::make_unique<ScriptContext>(files.base());
        script->run("data.lua");
    }
    // Number of values on the Lua stack, which equals the number of live refs when nothing has
    // leaked.
    int depth() const { return lua_gettop(script->state()); }

    TemporaryFolder files;
    std::unique_ptr<ScriptContext> script;
};

TEST_F(LuaRefTest, StringReaderAndAsString) {
    LuaRef t = script->global("t");
    struct Case {
        const char* key;
        // A std::string, since the expected text for zeroed contains a zero byte that a plain C
        // string would end at.
        std::string text;
    };
    for (const Case& c :
         {Case{"name", "road"}, Case{"num", "12"}, Case{"flt", "2.5"},
          Case{"zeroed", std::string("a\0b", 3)}, Case{"sub", ""}, Case{"absent", ""}}) {
        EXPECT_EQ(readString(t, c.key), c.text) << c.key;
        EXPECT_EQ(t.field(c.key).asString(), c.text) << c.key;
    }
    EXPECT_EQ(readNumber(t, "num"), 12.0) << "reading as text leaves the table's number";
    // Only t is left: the temporary refs made by t.field ended with their own expressions.
    EXPECT_EQ(depth(), 1);
}

TEST_F(LuaRefTest, NumberReader) {
    LuaRef t = script->global("t");
    struct Case {
        const char* key;
        double number;
    };
    // Strings convert by Lua's number rules, so '0x10' gives 16. Text that is no number, a table
    // and an absent field all give 0.
    for (const Case& c :
         {Case{"num", 12}, Case{"flt", 2.5}, Case{"numstr", 2.5}, Case{"hexstr", 16},
          Case{"badstr", 0}, Case{"sub", 0}, Case{"absent", 0}}) {
        EXPECT_EQ(readNumber(t, c.key), c.number) << c.key;
    }
    EXPECT_EQ(depth(), 1);
}

TEST_F(LuaRefTest, VectorAndQuaternionReaders) {
    LuaRef t = script->global("t");
    EXPECT_THAT(readVector(t, "pos3"), ElementsAre(1, 2, 3));
    // Missing or non-numeric components become 0 one by one, so {'4', 'x', 6} reads as 4, 0, 6. A
    // field that is not a table gives all zeros.
    EXPECT_THAT(readVector(t, "pos2"), ElementsAre(1, 2, 0));
    EXPECT_THAT(readVector(t, "pos5"), ElementsAre(0, 0, 0));
    EXPECT_THAT(readVector(t, "posmixed"), ElementsAre(4, 0, 6));
    EXPECT_THAT(readVector(t, "absent"), ElementsAre(0, 0, 0));
    EXPECT_THAT(readQuaternion(t, "q"), ElementsAre(0.5f, -0.5f, 0.25f, 0.75f));
    // A table that is too short is padded with zeros, while an absent field or one that is not a
    // table gives 0, 0, 0, 1.
    EXPECT_THAT(readQuaternion(t, "qshort"), ElementsAre(1, 0, 0, 0));
    EXPECT_THAT(readQuaternion(t, "absent"), ElementsAre(0, 0, 0, 1));
    EXPECT_THAT(readQuaternion(t, "name"), ElementsAre(0, 0, 0, 1));
    EXPECT_EQ(depth(), 1);
}

TEST_F(LuaRefTest, RotationReaderFillsUpperLeftRowByRow) {
    LuaRef t = script->global("t");
    std::array<float, 16> m;
    // The -1 marks slots the reader must not touch: 3, 7, 11 and 12 to 15.
    m.fill(-1.0f);
    readRotation(t, "rot", m);
    EXPECT_THAT(m, ElementsAre(1, 2, 3, -1, 4, 5, 6, -1, 7, 8, 9, -1, -1, -1, -1, -1));
    // The array is not refilled first, so the zeros show that missing numbers overwrite the
    // earlier 5 to 9 instead of leaving them.
    readRotation(t, "rotshort", m);
    EXPECT_THAT(m, ElementsAre(1, 2, 3, -1, 4, 0, 0, -1, 0, 0, 0, -1, -1, -1, -1, -1));
    m.fill(-1.0f);
    readRotation(t, "absent", m);
    EXPECT_THAT(m, ElementsAre(0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, -1, -1, -1, -1));
    EXPECT_EQ(depth(), 1);
}

TEST_F(LuaRefTest, FieldAndElementRefsPopWhenTheyEnd) {
    {
        LuaRef t = script->global("t");
        LuaRef pos = t.field("pos3");
        // Elements count from 1 as in Lua, so this is the 2 of {1, 2, 3}. The three refs occupy
        // stack slots 1, 2 and 3.
        LuaRef second = pos.element(2);
        EXPECT_EQ(second.asNumber(), 2.0);
        EXPECT_EQ(second.description(), "t.pos3[2]");
        EXPECT_EQ(depth(), 3);
        EXPECT_EQ(second.index(), 3);
    }
    EXPECT_EQ(depth(), 0);
}

TEST_F(LuaRefTest, ReadingIntoANonTableNamesFileAndValue) {
    LuaRef scalar = script->global("scalar");
    LuaRef missing = script->global("missing");
    LuaRef t = script->global("t");
    const std::string file = files.base() + "data.lua";
    // Runs read and compares the whole error text. A read that does not throw is recorded as a
    // failure, and the remaining cases still run.
    const auto expectError = [&](auto read, const std::string& cause) {
        try {
            read();
            ADD_FAILURE() << "no error for " << cause;
        } catch (const EScriptError& error) {
            EXPECT_EQ(error.scriptFile(), file);
            EXPECT_EQ(error.cause(), cause);
        }
    };
    expectError([&] { readString(scalar, "name"); },
                "cannot read field 'name' of scalar: it is number, not a table");
    expectError([&] { readVector(missing, "pos"); },
                "cannot read field 'pos' of missing: it is nil, not a table");
    expectError(
        [&] {
            LuaRef name = t.field("name");
            name.element(1);
        },
        "cannot read element 1 of t.name: it is string, not a table");
    // The first word is the global's name; an iterator reports a nil value as missing instead of
    // naming its type.
    expectError([&] { LuaArrayIterator it(missing); }, "missing is missing");
    expectError([&] { LuaArrayIterator it(scalar); }, "scalar is a number, not a table");
    // Elements name themselves through their tables, through an iterator too.
    expectError(
        [&] {
            // The second next() yields {2, 3}, whose element 2 is the number 3, hence grid[2][2]
            // in the message.
            LuaRef grid = script->global("grid");
            LuaArrayIterator rows(grid);
            rows.next();
            const LuaRef& row = rows.next();
            LuaRef cell = row.element(2);
            readString(cell, "x");
        },
        "cannot read field 'x' of grid[2][2]: it is number, not a table");
    // The three refs from the top of the test remain. Those made inside the lambdas were popped
    // while the exceptions unwound.
    EXPECT_EQ(depth(), 3);
}

} // namespace
} // namespace trelis
