/*
 * Checks the rules that decide which calls are made to fail. A rule pairs a call pattern with a
 * result. Asking resultFor stands for making the call: it returns the result of a due rule, or
 * nothing, and the asking itself advances the counts, so the order of the questions matters.
 */
#include "platform/gpu/recording/FailurePlan.h"

#include <gtest/gtest.h>

namespace gpu::recording {
namespace {

TEST(FailurePlan, PatternsNameCallsByNameKindOrLabel) {
    struct Case {
        const char* pattern;
        const char* object;
        const char* name;
        bool fails;
    };
    const Case cases[] = {
        {"LockRect", "Texture#2", "LockRect", true},
        {"Texture.LockRect", "Texture#2", "LockRect", true},
        {"Texture#2.LockRect", "Texture#2", "LockRect", true},
        {"Texture#1.LockRect", "Texture#2", "LockRect", false},
        {"Surface.LockRect", "Texture#2", "LockRect", false},
        {"Lock", "VertexBuffer#1", "LockRect", false},
        {"CreateTexture", "Device#1", "CreateTexture", true},
        {"Device.CreateTexture", "Device#1", "CreateTexture", true},
    };
    for (const Case& c : cases) {
        // A plan per case keeps a rule that never fired from reaching the next case.
        FailurePlan plan;
        plan.failCall(c.pattern, E_FAIL);
        EXPECT_EQ(plan.resultFor(c.object, c.name).has_value(), c.fails)
            << c.pattern << " on " << c.object;
    }
}

TEST(FailurePlan, NthCallFailsOnceAndEveryCallFailsUntilCleared) {
    FailurePlan plan;
    // Counting starts at 1 and covers matching calls alone: two Present calls pass, the third
    // fails, and the spent rule is dropped, which leaves the plan empty.
    plan.failCall("Present", D3DERR_DEVICELOST, 3);
    EXPECT_FALSE(plan.resultFor("Device#1", "Present"));
    EXPECT_FALSE(plan.resultFor("Device#1", "BeginScene")); // other calls do not count
    EXPECT_FALSE(plan.resultFor("Device#1", "Present"));
    EXPECT_EQ(plan.resultFor("Device#1", "Present"), D3DERR_DEVICELOST);
    EXPECT_FALSE(plan.resultFor("Device#1", "Present"));
    EXPECT_TRUE(plan.empty());

    plan.failEveryCall("Clear", E_OUTOFMEMORY);
    EXPECT_EQ(plan.resultFor("Device#1", "Clear"), E_OUTOFMEMORY);
    EXPECT_EQ(plan.resultFor("Device#1", "Clear"), E_OUTOFMEMORY);
    plan.clear();
    EXPECT_FALSE(plan.resultFor("Device#1", "Clear"));
}

TEST(FailurePlan, TwoDueRulesFireOnSuccessiveCalls) {
    FailurePlan plan;
    // Both rules are due at the next Reset, but a call uses up just one, in the order they were
    // added.
    plan.failCall("Reset", E_FAIL);
    plan.failCall("Reset", D3DERR_INVALIDCALL);
    EXPECT_EQ(plan.resultFor("Device#1", "Reset"), E_FAIL);
    EXPECT_EQ(plan.resultFor("Device#1", "Reset"), D3DERR_INVALIDCALL);
    EXPECT_FALSE(plan.resultFor("Device#1", "Reset"));
}

} // namespace
} // namespace gpu::recording
