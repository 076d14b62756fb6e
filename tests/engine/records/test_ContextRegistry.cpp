#include "engine/records/ContextRegistry.h"

#include <gtest/gtest.h>

namespace {

class ContextRegistryTest : public ::testing::Test {
protected:
    void TearDown() override { trelis::ContextRegistry::destroy(); }
};

TEST_F(ContextRegistryTest, SetKeepsTheFirstObjectUnderAKey) {
    int first = 1;
    int second = 2;
    auto& registry = trelis::ContextRegistry::instance();
    registry.set(trelis::contextKey::render, &first);
    registry.set("render", &second);
    EXPECT_EQ(registry.get(trelis::contextKey::render), &first);
}

TEST_F(ContextRegistryTest, UnregisteredKeysGiveNone) {
    int collision = 0;
    auto& registry = trelis::ContextRegistry::instance();
    EXPECT_EQ(registry.get(trelis::contextKey::coll), nullptr);
    registry.set(trelis::contextKey::coll, &collision);
    EXPECT_EQ(registry.get(trelis::contextKey::phys), nullptr);
    EXPECT_EQ(registry.get(trelis::contextKey::input), nullptr);
    EXPECT_EQ(registry.get("Coll"), nullptr) << "keys compare exactly";
    EXPECT_EQ(registry.get(trelis::contextKey::coll), &collision);
}

TEST_F(ContextRegistryTest, DestroyedRegistryComesBackEmpty) {
    int render = 0;
    trelis::ContextRegistry::instance().set(trelis::contextKey::render, &render);
    trelis::ContextRegistry::destroy();
    EXPECT_EQ(trelis::ContextRegistry::pointer(), nullptr);
    EXPECT_EQ(trelis::ContextRegistry::instance().get(trelis::contextKey::render), nullptr);
}

} // namespace
