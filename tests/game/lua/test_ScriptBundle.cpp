/*
 * These tests check that ScriptBundle hands out one lasting ScriptContext per name, and that the
 * limits given to the bundle hold in each context it returns.
 */
#include "game/lua/ScriptBundle.h"

#include "game/lua/EScriptError.h"
#include "game/lua/LuaRef.h"
#include "game/lua/ScriptLimits.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

const std::string scriptDirectory = std::string(TAMBLO_FIXTURES_DIR) + "/ResourceData/script/";

TEST(ScriptBundle, GivesOneContextPerNameThatKeepsItsGlobals) {
    trelis::ScriptBundle bundle(scriptDirectory);
    trelis::ScriptContext* level = bundle.getResource("level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->baseDirectory(), scriptDirectory);

    level->run("counter.lua");
    // A repeated request must return the same context. A new one would have lost the first run's
    // globals, and runs could not reach 2.
    EXPECT_EQ(bundle.getResource("level"), level);
    bundle.getResource("level")->run("counter.lua");
    EXPECT_EQ(level->global("runs").asNumber(), 2.0);

    trelis::ScriptContext* car = bundle.getResource("car");
    EXPECT_NE(car, level);
    car->run("counter.lua");
    EXPECT_EQ(car->global("runs").asNumber(), 1.0) << "contexts share no globals";
}

// An endless loop stops at the bundle's instruction budget, long before the
// default CPU-time limit would stop it.
TEST(ScriptBundle, RunsEveryContextWithinTheBundlesLimits) {
    testsupport::TemporaryFolder folder;
    folder.write("endless.lua", "while true do end\n");
    trelis::ScriptLimits limits;
    // Set well below what an endless loop needs, so the budget ends the run and its number shows
    // up in the cause.
    limits.instructionBudget = 5000;
    trelis::ScriptBundle bundle(folder.base(), limits);
    // Two names, so that limits applied to just the first context would be noticed.
    for (const char* name : {"level", "car"}) {
        try {
            bundle.getResource(name)->run("endless.lua");
            ADD_FAILURE() << name << " must stop the loop";
        } catch (const trelis::EScriptError& error) {
            EXPECT_EQ(error.cause(), "stopped after exceeding the instruction budget of 5000")
                << name;
        }
    }
}

} // namespace
