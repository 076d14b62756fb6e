/*
 * Exercises a bundle whose entries are registered with a name and a description instead of being
 * loaded from a file. The fake bundle turns an int into a FakeObject, and both write to one shared
 * log, so the tests can compare the order of creations and releases. An entry's proxy stays the
 * same while the object inside it comes and goes with the device.
 */
#include "resource/DescriptionBundle.h"

#include "FakeObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ::testing::ElementsAre;

// Makes its objects when the device is created, like the declaration bundle;
// descriptions that are negative fail.
class FakeDescriptionBundle : public trelis::DescriptionBundle<int, FakeObject> {
public:
    explicit FakeDescriptionBundle(std::vector<std::string>& log) : log_(log) {}

    // Objects live from device creation to deletion. The two empty overrides below mean that a
    // device reset leaves them alone.
    void onDeviceCreated() override { createObjects(); }
    void onDeviceRestored() override {}
    void onDeviceInvalidated() override {}
    void onDeviceDeleted() override { releaseObjects(); }

protected:
    // The proxy is filled in the last step, so a description that throws leaves it as it was. The
    // log line comes first, which lets a test see the attempt as well.
    void createObject(const int& description, Proxy& proxy) override {
        const std::string name = std::to_string(description);
        if (description < 0) {
            log_.push_back("fail " + name);
            throw std::runtime_error("cannot make " + name);
        }
        log_.push_back("make " + name);
        proxy.object = new FakeObject(log_, name);
    }

private:
    std::vector<std::string>& log_;
};

class DescriptionBundleTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    // Declared after the log it refers to, so it is also destroyed before it.
    FakeDescriptionBundle bundle{log};
};

TEST_F(DescriptionBundleTest, GivesNoneForAnUnregisteredName) {
    EXPECT_EQ(bundle.getResource("quad"), nullptr);
    bundle.onDeviceCreated();
    EXPECT_EQ(bundle.getResource("quad"), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(DescriptionBundleTest, RegisteredEntriesFollowTheDeviceInTheSameProxy) {
    auto* quad = bundle.add("quad", 4);
    EXPECT_EQ(quad->object, nullptr) << "nothing is made before the device exists";
    EXPECT_EQ(bundle.getResource("quad"), quad);

    bundle.onDeviceCreated();
    ASSERT_NE(quad->object, nullptr);
    EXPECT_EQ(quad->object->name(), "4");
    auto* line = bundle.add("line", 2);
    ASSERT_NE(line->object, nullptr) << "made at once while the device exists";

    bundle.onDeviceDeleted();
    EXPECT_EQ(quad->object, nullptr);
    EXPECT_EQ(line->object, nullptr);
    bundle.onDeviceCreated();
    EXPECT_EQ(bundle.getResource("quad"), quad);
    // Registration makes 4 and then 2, but releasing and making again go by name: "line" (2) comes
    // before "quad" (4).
    EXPECT_THAT(log, ElementsAre("make 4", "make 2", "release 2", "release 4", "make 2", "make 4"));
}

TEST_F(DescriptionBundleTest, NameRegisteredAgainKeepsItsFirstDescription) {
    auto* first = bundle.add("quad", 4);
    // The description 6 is dropped. When the device arrives, the log shows 4 being made and
    // nothing else.
    EXPECT_EQ(bundle.add("quad", 6), first);
    bundle.onDeviceCreated();
    EXPECT_THAT(log, ElementsAre("make 4"));
}

TEST_F(DescriptionBundleTest, FailedCreationAtRegistrationRegistersNothing) {
    bundle.onDeviceCreated();
    EXPECT_THROW(bundle.add("bad", -1), std::runtime_error);
    EXPECT_EQ(bundle.getResource("bad"), nullptr);
}

TEST_F(DescriptionBundleTest, FailureDuringCreationStopsAtTheFailingEntry) {
    auto* a = bundle.add("a", 1);
    bundle.add("b", -2);
    auto* c = bundle.add("c", 3);
    // Entries are visited as a, b, c. The exception from b passes through to the caller, so a
    // keeps its new object and c is not reached.
    EXPECT_THROW(bundle.onDeviceCreated(), std::runtime_error);
    EXPECT_NE(a->object, nullptr);
    EXPECT_EQ(c->object, nullptr);
    EXPECT_THAT(log, ElementsAre("make 1", "fail -2"));
}

} // namespace
