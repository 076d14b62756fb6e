#include "game/lua/ScriptBundle.h"

#include "game/lua/LuaRef.h"

#include <gtest/gtest.h>

namespace {

const std::string scriptDirectory = std::string(TAMBLO_FIXTURES_DIR) + "/ResourceData/script/";

TEST(ScriptBundle, GivesOneContextPerNameThatKeepsItsGlobals) {
    trelis::ScriptBundle bundle(scriptDirectory);
    trelis::ScriptContext* level = bundle.getResource("level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->baseDirectory(), scriptDirectory);

    level->run("counter.lua");
    EXPECT_EQ(bundle.getResource("level"), level);
    bundle.getResource("level")->run("counter.lua");
    EXPECT_EQ(level->global("runs").asNumber(), 2.0);

    trelis::ScriptContext* car = bundle.getResource("car");
    EXPECT_NE(car, level);
    car->run("counter.lua");
    EXPECT_EQ(car->global("runs").asNumber(), 1.0) << "contexts share no globals";
}

} // namespace
