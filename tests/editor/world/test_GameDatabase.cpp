/*
 * Follows the life of the one GameDatabase: made by the first instance() call, looked up without
 * being made by pointer(), and ended by destroy(). Making it needs the script bundle, which the
 * WorldScene fixture's engine host provides and the first test does without.
 */
#include "WorldScene.h"

#include "engine/console/EDXError.h"
#include "game/lua/ScriptBundle.h"

#include <gmock/gmock.h>

using testing::IsEmpty;
using trelis::GameDatabase;

TEST(GameDatabaseWithoutEngine, NeedsTheScriptBundle) {
    // A plain test without the fixture, so no engine host is running; a bundle still registered
    // would defeat the check.
    ASSERT_EQ(trelis::ScriptBundle::pointer(), nullptr);
    try {
        GameDatabase::instance();
        FAIL() << "made without bundles";
    } catch (const trelis::EDXError& error) {
        EXPECT_STREQ(error.what(), "no script bundle");
    }
    // The failed making leaves no half-made database registered.
    EXPECT_EQ(GameDatabase::pointer(), nullptr);
}

using GameDatabaseTest = WorldScene;

TEST_F(GameDatabaseTest, IsMadeOnFirstUseWithTheDefinitionsAndAnEmptyLevel) {
    EXPECT_EQ(GameDatabase::pointer(), nullptr);
    GameDatabase& database = GameDatabase::instance();
    EXPECT_EQ(&GameDatabase::instance(), &database);
    EXPECT_TRUE(database.definitions().findStaticClass("road_straight"));
    EXPECT_TRUE(database.definitions().findThingClass("crate"));
    EXPECT_THAT(database.level().statics().entries(), IsEmpty());
    EXPECT_THAT(database.level().things().entries(), IsEmpty());
}

// Destroying the database takes the level's entities with it (their class definitions go
// first), and the next use starts over with an empty level.
TEST_F(GameDatabaseTest, DestroyingItTakesTheLevelAlongAndTheNextUseStartsAfresh) {
    // Both this level and the road class below belong to the database, so neither reference may be
    // used after destroy().
    trelis::Level& level = GameDatabase::instance().level();
    const trelis::StaticClass& road =
        *GameDatabase::instance().definitions().findStaticClass("road_straight");
    auto* placed = new trelis::StaticEntity("road_straight000", road, overlayList, 0,
                                            level.staticsRenderList());
    level.statics().insertEntity(*placed);
    placed->setContainer(&level.statics());
    placed->activate();
    // Makes sure the static really collides first; otherwise the zero after destroy() would prove
    // nothing.
    ASSERT_GT(dSpaceGetNumGeoms(collision().space()), 0);

    GameDatabase::destroy();
    EXPECT_EQ(GameDatabase::pointer(), nullptr);
    EXPECT_EQ(dSpaceGetNumGeoms(collision().space()), 0);
    // The overlay list is the fixture's and outlives the database, so the static's drawing must
    // have left it.
    EXPECT_THAT(overlayList.members(), IsEmpty());
    EXPECT_THAT(GameDatabase::instance().level().statics().entries(), IsEmpty());
}
