#include "platform/gpu/Ref.h"

#include "platform/gpu/Object.h"

#include <gtest/gtest.h>

namespace {

// Counts references; never destroyed by Release so the test can read the count.
class Counted : public gpu::Object {
public:
    std::uint32_t AddRef() override { return ++count; }
    std::uint32_t Release() override { return --count; }
    ~Counted() override = default;
    std::uint32_t count = 1;
};

TEST(Ref, AdoptTakesOverTheCallersReferenceAndReleasesItOnce) {
    Counted object;
    {
        auto ref = gpu::Ref<Counted>::adopt(&object);
        EXPECT_EQ(object.count, 1u);
        EXPECT_EQ(ref.get(), &object);
    }
    EXPECT_EQ(object.count, 0u);
}

TEST(Ref, ShareCopyAndMoveKeepTheCountBalanced) {
    Counted object;
    {
        auto shared = gpu::Ref<Counted>::share(&object);
        EXPECT_EQ(object.count, 2u);
        gpu::Ref<Counted> copy = shared;
        EXPECT_EQ(object.count, 3u);
        gpu::Ref<Counted> moved = std::move(copy);
        EXPECT_EQ(object.count, 3u);
        EXPECT_FALSE(copy);
        copy = moved;
        EXPECT_EQ(object.count, 4u);
    }
    EXPECT_EQ(object.count, 1u);
}

TEST(Ref, PutReleasesTheOldObjectAndResetReportsTheRemainingCount) {
    Counted first;
    Counted second;
    auto ref = gpu::Ref<Counted>::share(&first);
    Counted** slot = ref.put();
    EXPECT_EQ(first.count, 1u);
    *slot = &second;
    EXPECT_EQ(ref.reset(), 0u);
    EXPECT_EQ(ref.reset(), 0u);
    EXPECT_FALSE(ref);

    auto kept = gpu::Ref<Counted>::share(&first);
    Counted* raw = kept.detach();
    EXPECT_EQ(raw, &first);
    EXPECT_EQ(first.count, 2u);
}

} // namespace
