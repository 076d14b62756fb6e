/*
 * Tests the two lists that pass calls on to the resources added to them, one for device
 * notifications and one for reloads. Both hold plain pointers, and one logging class implements
 * both interfaces, so the same three objects serve in either list. The log shows the order of the
 * calls, which is list order until a removal changes it.
 */
#include "resource/DeviceResourceList.h"
#include "resource/ReloadableBundleList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class LoggingResource : public trelis::DeviceResource, public trelis::ReloadableBundle {
public:
    LoggingResource(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void onDeviceCreated() override { log_.push_back("created " + name_); }
    void onDeviceRestored() override { log_.push_back("restored " + name_); }
    void onDeviceInvalidated() override { log_.push_back("invalidated " + name_); }
    void onDeviceDeleted() override { log_.push_back("deleted " + name_); }
    void reload() override { log_.push_back("reload " + name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class ResourceListsTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    LoggingResource a{log, "a"};
    LoggingResource b{log, "b"};
    LoggingResource c{log, "c"};
};

TEST_F(ResourceListsTest, DeviceListForwardsEachNotificationInListOrder) {
    trelis::DeviceResourceList list;
    // Added as b, a so that list order cannot be confused with name order.
    list.add(&b);
    list.add(&a);
    list.onDeviceCreated();
    list.onDeviceRestored();
    list.onDeviceInvalidated();
    list.onDeviceDeleted();
    EXPECT_THAT(log, ElementsAre("created b", "created a", "restored b", "restored a",
                                 "invalidated b", "invalidated a", "deleted b", "deleted a"));
}

TEST_F(ResourceListsTest, RemoveTakesOutEveryOccurrenceByMovingTheLast) {
    struct Case {
        const char* what;
        std::vector<trelis::DeviceResource*> before;
        std::vector<trelis::DeviceResource*> after;
    };
    // In the second case the last item, c, fills the first gap, giving c, b, a; the remaining a is
    // then at the end and drops off. In the third case the item moved into the gap is itself an a,
    // so it has to be examined as well.
    const Case cases[] = {
        {"first of three", {&a, &b, &c}, {&c, &b}},
        {"held twice", {&a, &b, &a, &c}, {&c, &b}},
        {"last two", {&b, &a, &a}, {&b}},
        {"absent", {&b, &c}, {&b, &c}},
    };
    for (const Case& testCase : cases) {
        trelis::DeviceResourceList list;
        for (auto* resource : testCase.before) {
            list.add(resource);
        }
        list.remove(&a);
        EXPECT_EQ(list.items(), testCase.after) << testCase.what;
    }
}

TEST_F(ResourceListsTest, ReloadAllReloadsInListOrderAndClearEmpties) {
    trelis::ReloadableBundleList list;
    list.add(&c);
    list.add(&a);
    list.add(&c);
    // Takes out both entries of c and leaves a alone, so b, added next, is reloaded second.
    list.remove(&c);
    list.add(&b);
    list.reloadAll();
    list.clear();
    // Adds nothing to the log, since the list is empty by now.
    list.reloadAll();
    EXPECT_THAT(log, ElementsAre("reload a", "reload b"));
}

} // namespace
