/*
 * Loads one folder of valid scripts and checks the classes built from it: names, merged parts,
 * tags, colliders and mass. The fixture loads everything while it is constructed, with a console
 * capture already running, and its tests then only read the result. The last test loads the same
 * scripts twice to show that a second load gives the same data.
 */
#include "tests/support/ConsoleCapture.h"

#include "../collision/CollisionTestSupport.h"

#include "game/collision/BoxColliderDef.h"
#include "game/collision/MeshColliderDef.h"
#include "game/collision/SphereColliderDef.h"
#include "game/defs/GameDefinitions.h"
#include "game/lua/ScriptBundle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

class GameDefinitionsEdges : public ::testing::Test {
protected:
    // Members are built from top to bottom: defs needs scripts and meshes, and console must be
    // listening before the load starts.
    trelis::ScriptBundle scripts{TAMBLO_FIXTURES_DIR "/GameDefinitions/edges/script/"};
    MemoryCollisionMeshes meshes;
    testsupport::ConsoleCapture console{"error", "warning"};
    trelis::GameDefinitions defs{scripts, meshes};

    const trelis::StaticClass& staticClass(const std::string& name) {
        const trelis::StaticClass* c = defs.findStaticClass(name);
        // A missing class throws, which fails the test with the name instead of following a null
        // pointer.
        if (!c) {
            throw std::runtime_error("no static class " + name);
        }
        return *c;
    }
};

std::vector<std::string> namesOf(const auto& classes) {
    std::vector<std::string> names;
    // Works for both the static and the thing map, and checks along the way that each key is the
    // name its class holds.
    for (const auto& [name, c] : classes) {
        EXPECT_EQ(c->name(), name);
        names.push_back(name);
    }
    return names;
}

void expectMatrixNear(const math::Matrix& actual, const math::Matrix& expected) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.values[i], expected.values[i], 1e-6) << "entry " << i;
    }
}

} // namespace

TEST_F(GameDefinitionsEdges, LoadsCleanlyIntoClassesInNameOrder) {
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(console.linesOf("error").empty()) << console.linesOf("error").front();
    EXPECT_TRUE(console.linesOf("warning").empty());
    EXPECT_EQ(namesOf(defs.staticClasses()),
              (std::vector<std::string>{"post", "road", "rock", "shared"}));
    EXPECT_EQ(namesOf(defs.thingClasses()), (std::vector<std::string>{"crate", "shared"}));
    EXPECT_TRUE(defs.cars().empty());
}

TEST_F(GameDefinitionsEdges, FindsClassesByExactName) {
    EXPECT_EQ(defs.findStaticClass("road"), defs.staticClasses().at("road").get());
    EXPECT_EQ(defs.findThingClass("crate"), defs.thingClasses().at("crate").get());
    // Case counts, and static and thing classes are looked up apart: crate is only a thing, road
    // only a static.
    EXPECT_EQ(defs.findStaticClass("Road"), nullptr);
    EXPECT_EQ(defs.findStaticClass("crate"), nullptr);
    EXPECT_EQ(defs.findThingClass("road"), nullptr);
}

TEST_F(GameDefinitionsEdges, RecordsOfOneNameMergeTheirPartsInFileOrderWithTruncatedLayers) {
    const std::vector<trelis::MeshPart> expected = {
        {"asphalt.png", "lit.fx", 2},
        {"lines.png", "decal.fx", 1},
    };
    // Vectors compare entry by entry, so a swapped order of the two parts would fail here.
    EXPECT_EQ(staticClass("road").parts(), expected);
    EXPECT_EQ(staticClass("post").parts(),
              (std::vector<trelis::MeshPart>{{"metal.png", "lit.fx", 0}}));
}

TEST_F(GameDefinitionsEdges, TagsBuildTheirMatricesAndTheFirstOfOneNameStays) {
    const auto& tags = staticClass("road").tags();
    ASSERT_EQ(tags.size(), 3u);

    // A quarter turn about y: x turns to -z, z to x.
    math::Matrix end;
    // Each row tells where an axis goes and row 3 holds the position; row 1 keeps its identity
    // value, as y is the axis of the turn.
    end.setRow3(0, {0, 0, -1});
    end.setRow3(2, {1, 0, 0});
    end.setRow3(3, {0, 0, 4});
    EXPECT_EQ(tags.at("end").name, "end");
    expectMatrixNear(tags.at("end").matrix, end);

    expectMatrixNear(tags.at("start").matrix, math::matrixTranslation(0, 0, -4));

    // rot (0, 0, 0, 2) is used as it is, not normalised: it has no x, y or z to turn by.
    expectMatrixNear(tags.at("centre").matrix, math::matrixIdentity());
}

TEST_F(GameDefinitionsEdges, ATagsRecordMakesAStaticClassWithoutParts) {
    const trelis::StaticClass& rock = staticClass("rock");
    EXPECT_TRUE(rock.parts().empty());
    EXPECT_TRUE(rock.colliders().empty());
    ASSERT_EQ(rock.tags().size(), 1u);
    expectMatrixNear(rock.tags().at("top").matrix, math::matrixTranslation(0, 3, 0));
}

TEST_F(GameDefinitionsEdges, CollidersOfTheKnownKindsInOrderWithTheirMass) {
    const trelis::ColliderList& colliders = staticClass("road").colliders();
    ASSERT_EQ(colliders.size(), 3u);

    const auto* box = dynamic_cast<const trelis::BoxColliderDef*>(colliders[0].get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), (math::Vector3{8, 0.5f, 8}));

    const auto* sphere = dynamic_cast<const trelis::SphereColliderDef*>(colliders[1].get());
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->radius(), 2);
    EXPECT_EQ(sphere->pos(), (math::Vector3{0, 1, 0}));

    const auto* mesh = dynamic_cast<const trelis::MeshColliderDef*>(colliders[2].get());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->pos(), (math::Vector3{0, 0.5f, 0}));
    EXPECT_EQ(mesh->rot(), math::Quaternion{});
    // The mesh collider's file is read while the definitions load, and just once.
    EXPECT_EQ(meshes.loaded, std::vector<std::string>{"road_col.x"});

    const double sphereVolume = 4.0 / 3.0 * std::numbers::pi;
    const double radius2Volume = 8 * sphereVolume;
    // The mass is the volume at density 1: 8 * 0.5 * 8 = 32 for the box, about 33.51 for the
    // sphere of radius 2, and about 4.19 for the mesh, which weighs as a sphere of radius 1.
    // Together that is about 69.70.
    EXPECT_NEAR(staticClass("road").mass().mass, 8 * 0.5 * 8 + radius2Volume + sphereVolume, 1e-9);
}

TEST_F(GameDefinitionsEdges, CollidersNamingAThingAndAStaticClassGoToTheThing) {
    EXPECT_EQ(defs.findThingClass("shared")->colliders().size(), 1u);
    EXPECT_NEAR(defs.findThingClass("shared")->mass().mass, 4.0 / 3.0 * std::numbers::pi, 1e-9);
    // The static class of the same name gets neither colliders nor mass, so the thing's are not
    // shared.
    EXPECT_TRUE(staticClass("shared").colliders().empty());
    EXPECT_EQ(staticClass("shared").mass().mass, 0);
}

TEST(GameDefinitions, EachLoadRunsTheFilesAgainIntoTheSameContext) {
    trelis::ScriptBundle scripts(TAMBLO_FIXTURES_DIR "/GameDefinitions/edges/script/");
    MemoryCollisionMeshes meshes;
    const trelis::GameDefinitions first(scripts, meshes);
    const trelis::GameDefinitions second(scripts, meshes);
    EXPECT_EQ(first.findStaticClass("road")->parts(), second.findStaticClass("road")->parts());
    // The tags do not pile up: there are three after the second load, as after one.
    EXPECT_EQ(second.findStaticClass("road")->tags().size(), 3u);
}
