/*
 * Checks the life cycle of a process-wide object through a small class that counts its living
 * instances: create() replaces, instance() makes one on demand and destroy() removes it.
 */
#include "engine/records/ProcessWide.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts how many exist, so replacing and destroying can be seen.
class Named : public trelis::ProcessWide<Named> {
public:
    // The default argument lets instance() build an object without being given a name.
    explicit Named(std::string given = "default") : name(std::move(given)) { ++alive; }
    ~Named() { --alive; }
    std::string name;
    static inline int alive = 0;
};

TEST(ProcessWide, CreateReplacesTheObjectAndDestroyLeavesNone) {
    EXPECT_EQ(Named::pointer(), nullptr) << "pointer() never creates";
    Named& first = Named::create("textures");
    EXPECT_EQ(Named::pointer(), &first);
    EXPECT_EQ(Named::instance().name, "textures");

    // This ends the life of the object behind first, so that reference must not be used from here
    // on.
    Named::create("meshes");
    EXPECT_EQ(Named::alive, 1) << "the earlier object was destroyed";
    EXPECT_EQ(Named::pointer()->name, "meshes");

    Named::destroy();
    EXPECT_EQ(Named::pointer(), nullptr);
    EXPECT_EQ(Named::alive, 0);
    EXPECT_EQ(Named::instance().name, "default") << "a later use makes a fresh one";
    Named::destroy();
}

} // namespace
