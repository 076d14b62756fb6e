/*
 * Checks the registry that maps typed keys to object pointers: the first object set under a key
 * stays, and lookups match both the key's text and its type. The registry is shared by the whole
 * process, so the fixture destroys it after each test.
 */
#include "engine/records/ContextRegistry.h"

#include <gtest/gtest.h>

namespace {

// Keys of the engine's names with stand-in types.
constexpr trelis::ContextKey<int> render{"render"};
constexpr trelis::ContextKey<int> coll{"coll"};
constexpr trelis::ContextKey<int> phys{"phys"};

class ContextRegistryTest : public ::testing::Test {
protected:
    // Tests register addresses of their own locals, which would dangle in the shared registry if
    // it outlived the test.
    void TearDown() override { trelis::ContextRegistry::destroy(); }
};

TEST_F(ContextRegistryTest, SetKeepsTheFirstObjectUnderAKey) {
    int first = 1;
    int second = 2;
    auto& registry = trelis::ContextRegistry::instance();
    registry.set(render, &first);
    registry.set(render, &second);
    EXPECT_EQ(registry.get(render), &first);
}

TEST_F(ContextRegistryTest, AnObjectIsFoundOnlyThroughAKeyOfItsType) {
    int object = 0;
    auto& registry = trelis::ContextRegistry::instance();
    registry.set(render, &object);
    // The text is the same but the type differs, so the lookup gives null instead of handing out
    // an int as a float.
    EXPECT_EQ(registry.get(trelis::ContextKey<float>{"render"}), nullptr);
    EXPECT_EQ(registry.get(trelis::contextKey::render), nullptr);
    EXPECT_EQ(registry.get(render), &object);
}

TEST_F(ContextRegistryTest, UnregisteredKeysGiveNone) {
    int collision = 0;
    auto& registry = trelis::ContextRegistry::instance();
    EXPECT_EQ(registry.get(coll), nullptr);
    registry.set(coll, &collision);
    EXPECT_EQ(registry.get(phys), nullptr);
    EXPECT_EQ(registry.get(trelis::contextKey::input), nullptr);
    EXPECT_EQ(registry.get(trelis::ContextKey<int>{"Coll"}), nullptr) << "keys compare exactly";
    EXPECT_EQ(registry.get(coll), &collision);
}

TEST_F(ContextRegistryTest, DestroyedRegistryComesBackEmpty) {
    int object = 0;
    trelis::ContextRegistry::instance().set(render, &object);
    trelis::ContextRegistry::destroy();
    // pointer() and registered() must be asked before instance(), which makes a new registry.
    EXPECT_EQ(trelis::ContextRegistry::pointer(), nullptr);
    EXPECT_EQ(trelis::ContextRegistry::registered(render), nullptr);
    EXPECT_EQ(trelis::ContextRegistry::instance().get(render), nullptr);
}

} // namespace
