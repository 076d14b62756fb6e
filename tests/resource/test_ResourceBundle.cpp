/*
 * Covers the common behaviour of bundles that load objects from files: caching by name, failed
 * loads, device deletion and creation, and reloading. A fake bundle logs each load or failure, and
 * the objects it makes log their release to the same place, so the order of the two can be
 * compared. Tests make a name fail by putting it in a set and repair it by taking it out again.
 * The proxies handed out stay valid throughout, with their objects replaced inside them.
 */
#include "resource/FileObjectBundle.h"

#include "FakeObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

using ::testing::ElementsAre;

// Loads "objects" named after the file path; names in `missing` fail.
class FakeBundle : public trelis::FileObjectBundle<FakeObject> {
public:
    // Directory and name are joined without a separator, so the directory has to end in a slash:
    // "data/tex/" and "a" give "data/tex/a".
    explicit FakeBundle(std::vector<std::string>& log) : FileObjectBundle("data/tex/"), log_(log) {}

    // Consulted on each load, so a test can break or repair a file between two calls.
    std::set<std::string> missing;

    void onDeviceRestored() override { log_.push_back("restored"); }
    void onDeviceInvalidated() override { log_.push_back("invalidated"); }

protected:
    FakeObject* loadObject(const std::string& name) override {
        // A failing name logs "fail" and throws before any object exists, so there is nothing to
        // release afterwards.
        if (missing.count(name)) {
            log_.push_back("fail " + name);
            throw std::runtime_error("missing " + name);
        }
        log_.push_back("load " + filePath(name));
        return new FakeObject(log_, name);
    }

private:
    std::vector<std::string>& log_;
};

class ResourceBundleTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    FakeBundle bundle{log};
};

TEST_F(ResourceBundleTest, LoadsANameOnceFromDirectoryPlusName) {
    auto* first = bundle.getResource("rgb.png");
    auto* again = bundle.getResource("rgb.png");
    EXPECT_EQ(first, again);
    ASSERT_NE(first->object, nullptr);
    EXPECT_EQ(first->object->name(), "rgb.png");
    bundle.getResource("car_a/Body.PNG");
    EXPECT_THAT(log, ElementsAre("load data/tex/rgb.png", "load data/tex/car_a/Body.PNG"));
}

// Names are compared exactly, even on systems where both spellings would open the same file.
TEST_F(ResourceBundleTest, NamesDifferingInCaseAreTwoEntries) {
    auto* lower = bundle.getResource("rgb.png");
    auto* upper = bundle.getResource("RGB.png");
    EXPECT_NE(lower, upper);
    EXPECT_THAT(log, ElementsAre("load data/tex/rgb.png", "load data/tex/RGB.png"));
}

TEST_F(ResourceBundleTest, FailedLoadStoresNothingAndIsTriedAgain) {
    bundle.missing.insert("rgb.png");
    // No empty entry may stay behind here, or the second request would find it and return a proxy
    // without an object.
    EXPECT_THROW(bundle.getResource("rgb.png"), std::runtime_error);
    bundle.missing.clear();
    auto* loaded = bundle.getResource("rgb.png");
    ASSERT_NE(loaded->object, nullptr);
    EXPECT_THAT(log, ElementsAre("fail rgb.png", "load data/tex/rgb.png"));
}

TEST_F(ResourceBundleTest, DeviceDeletionAndCreationRefillTheSameProxies) {
    auto* a = bundle.getResource("a");
    auto* b = bundle.getResource("b");
    log.clear();

    bundle.onDeviceDeleted();
    EXPECT_EQ(a->object, nullptr);
    EXPECT_EQ(b->object, nullptr);
    bundle.onDeviceCreated();
    EXPECT_EQ(bundle.getResource("a"), a);
    EXPECT_EQ(bundle.getResource("b"), b);
    ASSERT_NE(a->object, nullptr);
    ASSERT_NE(b->object, nullptr);
    // Both objects are released before either is loaded again, because deletion and creation are
    // separate steps. A reload, tested further down, alternates instead.
    EXPECT_THAT(log, ElementsAre("release a", "release b", "load data/tex/a", "load data/tex/b"));
}

TEST_F(ResourceBundleTest, FailureDuringCreationStopsAtTheFailingEntry) {
    auto* a = bundle.getResource("a");
    auto* b = bundle.getResource("b");
    auto* c = bundle.getResource("c");
    // Empties all three proxies first, so an object found after the failure must come from the new
    // creation. Only a, which comes before the failing b, has one.
    bundle.onDeviceDeleted();
    log.clear();

    bundle.missing.insert("b");
    EXPECT_THROW(bundle.onDeviceCreated(), std::runtime_error);
    EXPECT_NE(a->object, nullptr);
    EXPECT_EQ(b->object, nullptr);
    EXPECT_EQ(c->object, nullptr);
    EXPECT_THAT(log, ElementsAre("load data/tex/a", "fail b"));
}

// Each entry takes its new object once it has loaded, then lets the previous one go; one
// whose file fails keeps its previous object, and the rest are still tried.
TEST_F(ResourceBundleTest, ReloadSwapsEachEntrysObjectAndKeepsThePreviousOneOfAFailingFile) {
    auto* a = bundle.getResource("a");
    auto* b = bundle.getResource("b");
    auto* c = bundle.getResource("c");
    // Kept for comparing addresses. The missing "release b" in the log confirms that this object
    // was not let go.
    const FakeObject* previousB = b->object;
    bundle.missing.insert("b");
    log.clear();
    // The exception is held back until the other entries have been tried: c is still loaded and
    // swapped after b has failed. Creation differs, as it stops at the first failure.
    EXPECT_THROW(bundle.reload(), std::runtime_error);
    EXPECT_THAT(
        log, ElementsAre("load data/tex/a", "release a", "fail b", "load data/tex/c", "release c"));
    EXPECT_NE(a->object, nullptr);
    EXPECT_EQ(b->object, previousB);
    EXPECT_NE(c->object, nullptr);
    EXPECT_EQ(bundle.getResource("a"), a);

    bundle.missing.clear();
    log.clear();
    bundle.reload();
    // Loading comes before releasing within each entry, so an old and a new object exist side by
    // side for a moment.
    EXPECT_THAT(log, ElementsAre("load data/tex/a", "release a", "load data/tex/b", "release b",
                                 "load data/tex/c", "release c"));
}

} // namespace
