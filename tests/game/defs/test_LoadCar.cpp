/*
 * Loads the definitions of two cars and checks the parts, tags, colliders and mass each ends up
 * with. Both cars' scripts run in one Lua context and set the same tables, so a table left by the
 * first car is seen by the second if its own folder does not replace it.
 */
#include "../collision/CollisionTestSupport.h"
#include "tests/support/ConsoleCapture.h"

#include "game/defs/CarClass.h"
#include "game/defs/GameDefinitions.h"
#include "game/lua/ScriptBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

const std::string scriptDir = TAMBLO_FIXTURES_DIR "/LoadCar/script/";

class LoadCar : public ::testing::Test {
protected:
    trelis::ScriptBundle scripts{scriptDir};
    MemoryCollisionMeshes meshes;
    testsupport::ConsoleCapture console{"error", "warning"};
    trelis::GameDefinitions defs{scripts, meshes};

    // Throws on a name that was not loaded, since it goes through at().
    const trelis::CarClass& car(const std::string& name) { return *defs.cars().at(name); }
};

} // namespace

TEST_F(LoadCar, EveryNamedCarReadsItsOwnFolder) {
    ASSERT_EQ(defs.cars().size(), 2u);
    const trelis::CarClass& buggy = car("buggy");
    EXPECT_EQ(buggy.body().parts(), (std::vector<trelis::MeshPart>{{"buggy.png", "lit.fx", 1}}));
    EXPECT_EQ(buggy.wheel(3).parts(),
              (std::vector<trelis::MeshPart>{{"rim.png", "lit.fx", 0}, {"tyre.png", "lit.fx", 0}}));
    EXPECT_EQ(buggy.wheel(0).colliders().size(), 1u);
    EXPECT_TRUE(buggy.wheel(1).colliders().empty());
}

TEST_F(LoadCar, TagEntriesSetTheBodyTagOrTheWheelTagOfTheirCorner) {
    const trelis::CarClass& buggy = car("buggy");
    EXPECT_EQ(buggy.bodyTag(3).matrix, math::matrixTranslation(-1, 0.5f, -1.5f));
    math::Matrix halfTurn;
    // A half turn about z: x and y change sign, row 2 keeps its identity value, and the tag is
    // shifted by 0.2 along x.
    halfTurn.setRow3(0, {-1, 0, 0});
    halfTurn.setRow3(1, {0, -1, 0});
    halfTurn.setRow3(3, {0.2f, 0, 0});
    EXPECT_EQ(buggy.wheelTag(3).matrix, halfTurn);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buggy.bodyTag(i).matrix, math::matrixIdentity()) << i;
        EXPECT_EQ(buggy.wheelTag(i).matrix, math::matrixIdentity()) << i;
    }
}

TEST_F(LoadCar, BodyMassIsItsCollidersPlusTheChassisOneBelowTheOrigin) {
    const dMass& mass = car("buggy").body().mass();
    // The 2 x 1 x 4 collider box (8) centred on the origin, and the 2 x 0.5 x 4 chassis of
    // 300 centred at y = -1; inertia about the origin by the parallel axis rule.
    EXPECT_NEAR(mass.mass, 308, 1e-9);
    EXPECT_NEAR(mass.c[0], 0, 1e-12);
    EXPECT_NEAR(mass.c[1], -300.0 / 308.0, 1e-12);
    EXPECT_NEAR(mass.c[2], 0, 1e-12);
    // I[0], I[5] and I[10] are the diagonal of ODE's rows of four. The last 300 is mass times
    // distance squared, 300 * 1 * 1; it is absent from I[5] because the chassis is shifted along y
    // itself. So I[0] is about 11.33 + 406.25 + 300 = 717.58.
    EXPECT_NEAR(mass.I[0], 8 * (1 + 16) / 12.0 + 300 * (0.25 + 16) / 12.0 + 300, 1e-9);
    EXPECT_NEAR(mass.I[5], 8 * (4 + 16) / 12.0 + 300 * (4 + 16) / 12.0, 1e-9);
    EXPECT_NEAR(mass.I[10], 8 * (4 + 1) / 12.0 + 300 * (4 + 0.25) / 12.0 + 300, 1e-9);
    // A wheel gets no chassis.
    EXPECT_NEAR(car("buggy").wheel(0).mass().mass, 4.0 / 3.0 * std::numbers::pi * 0.125, 1e-9);
}

TEST_F(LoadCar, ACarLackingFilesReadsTheTablesThePreviousCarLeft) {
    // Only these two files are reported: the checks below find the buggy's parts and mass in
    // second, while its tags are its own, so corner 3 is identity and not the buggy's (-1, 0.5,
    // -1.5).
    EXPECT_THAT(console.linesOf("error"),
                ElementsAre(HasSubstr("cars/second/colliders.lua: cannot open"),
                            HasSubstr("cars/second/appearance.lua: cannot open")));
    const trelis::CarClass& second = car("second");
    EXPECT_EQ(second.body().name(), "car_second/body");
    EXPECT_EQ(second.body().parts(), car("buggy").body().parts());
    EXPECT_EQ(second.wheel(3).parts(), car("buggy").wheel(3).parts());
    EXPECT_NEAR(second.body().mass().mass, 308, 1e-9);
    EXPECT_EQ(second.bodyTag(0).matrix, math::matrixTranslation(1, 0.5f, 1.5f));
    EXPECT_EQ(second.bodyTag(3).matrix, math::matrixIdentity());
}
