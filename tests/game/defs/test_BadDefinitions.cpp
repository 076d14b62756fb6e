/*
 * Loads two folders of faulty scripts and checks that the problems are reported with file and
 * table path, and that what could be read is kept. The loading happens in the GameDefinitions
 * constructor, so the console capture has to be in place before it. Entries that are lost come out
 * as errors, layers that can be corrected as warnings.
 */
#include "tests/support/ConsoleCapture.h"

#include "../collision/CollisionTestSupport.h"

#include "game/collision/SphereColliderDef.h"
#include "game/defs/GameDefinitions.h"
#include "game/lua/ScriptBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

const std::string brokenDir = TAMBLO_FIXTURES_DIR "/GameDefinitions/broken/script/";
const std::string malformedDir = TAMBLO_FIXTURES_DIR "/GameDefinitions/malformed/script/";

} // namespace

TEST(BadDefinitions, FilesThatCannotRunAreReportedAndWhatTheyAssignedStays) {
    trelis::ScriptBundle scripts(brokenDir);
    MemoryCollisionMeshes meshes;
    testsupport::ConsoleCapture console{"error", "warning"};
    const trelis::GameDefinitions defs(scripts, meshes);

    // ElementsAre fixes the order too: the failures to run tags.lua, meshes.lua and colliders.lua
    // come first, and only then the complaints about tables that were not set.
    EXPECT_THAT(
        console.linesOf("error"),
        ElementsAre(AllOf(StartsWith(brokenDir + "tags.lua: "), HasSubstr("concatenate")),
                    StartsWith(brokenDir + "meshes.lua: "),
                    AllOf(StartsWith(brokenDir + "colliders.lua: "), HasSubstr("cannot open")),
                    brokenDir + "meshes.lua: staticMeshes is not defined",
                    brokenDir + "meshes.lua: thingMeshes is not defined",
                    brokenDir + "colliders.lua: colliders is not defined",
                    brokenDir + "cars.lua: cars is not a table (number)"));
    // tags.lua assigned its table before it failed.
    ASSERT_EQ(defs.staticClasses().size(), 1u);
    // With both mesh tables undefined, the ramp exists through its tags alone.
    EXPECT_EQ(defs.findStaticClass("ramp")->tags().size(), 1u);
    EXPECT_TRUE(defs.thingClasses().empty());
    EXPECT_TRUE(defs.cars().empty());
}

TEST(BadDefinitions, MalformedRecordsAndValuesAreReportedAndSkipped) {
    trelis::ScriptBundle scripts(malformedDir);
    MemoryCollisionMeshes meshes;
    testsupport::ConsoleCapture console{"error", "warning"};
    const trelis::GameDefinitions defs(scripts, meshes);

    const std::string meshesLua = malformedDir + "meshes.lua: ";
    const std::string collidersLua = malformedDir + "colliders.lua: ";
    // Indices count from 1, as in Lua, and the path names the exact entry that was passed over.
    EXPECT_THAT(
        console.linesOf("error"),
        ElementsAre(
            meshesLua + "staticMeshes[1] is not a table (string)",
            meshesLua + "staticMeshes[2].parts is not a table (number)",
            meshesLua + "staticMeshes[3].parts[2] is not a table (string)",
            meshesLua + "thingMeshes is not a table (string)",
            collidersLua +
                "colliders[1].cols[1]: sphere radius is negative or not finite; collider skipped",
            collidersLua +
                "colliders[1].cols[2]: box size is negative or not finite; collider skipped",
            collidersLua +
                "colliders[1].cols[3]: failed to load mesh 'missing.x'; collider skipped",
            collidersLua + "colliders[2].cols is not a table (string)"));
    EXPECT_THAT(
        console.linesOf("warning"),
        ElementsAre(meshesLua + "staticMeshes[3].parts[1]: layer -1 is outside 0..9, clamped to 0",
                    meshesLua +
                        "staticMeshes[3].parts[3]: layer 12 is outside 0..9, clamped to 9"));

    const trelis::StaticClass* wall = defs.findStaticClass("wall");
    ASSERT_NE(wall, nullptr);
    // Entry 2 is a string and drops out, while its neighbours stay with their layers clamped: -1
    // becomes 0 and 12 becomes 9.
    EXPECT_EQ(wall->parts(), (std::vector<trelis::MeshPart>{{"a.png", "", 0}, {"b.png", "", 9}}));
    EXPECT_EQ(wall->tags().size(), 1u);
    // Three collider entries were reported as skipped; the one left is a sphere, so a bad entry
    // does not take the good one with it.
    ASSERT_EQ(wall->colliders().size(), 1u);
    EXPECT_NE(dynamic_cast<const trelis::SphereColliderDef*>(wall->colliders()[0].get()), nullptr);
    // The record with a parts list that is no table still names its class.
    ASSERT_NE(defs.findStaticClass("ramp"), nullptr);
    EXPECT_TRUE(defs.findStaticClass("ramp")->parts().empty());
}
