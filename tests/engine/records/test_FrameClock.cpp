/*
 * Checks two process-wide records, the frame clock and the display info, which appear on first use
 * and return to zeros after destroy(). Each test ends with destroy() so that nothing carries over.
 */
#include "engine/records/DisplayInfo.h"
#include "engine/records/FrameClock.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameClock, EachFrameRaisesTheNumberAndTakesTheTimes) {
    trelis::FrameClock::destroy();
    auto& clock = trelis::FrameClock::instance();
    EXPECT_EQ(clock.frameNumber, 0);
    EXPECT_EQ(clock.baseTime, 0.0);

    clock.baseTime = 1.5;
    clock.advance(2.0, 0.25);
    clock.advance(3.0, 1.0);
    // The time is measured from baseTime, 3.0 - 1.5 = 1.5, while elapsed holds the last step, 1.0,
    // and not the sum 1.25.
    EXPECT_EQ(clock.frameNumber, 2);
    EXPECT_DOUBLE_EQ(clock.time, 1.5);
    EXPECT_DOUBLE_EQ(clock.elapsed, 1.0);

    trelis::FrameClock::destroy();
    EXPECT_EQ(trelis::FrameClock::instance().frameNumber, 0) << "a fresh clock starts again";
    trelis::FrameClock::destroy();
}

TEST(DisplayInfo, IsMadeOnFirstUseAndFreshAfterDestroy) {
    EXPECT_EQ(trelis::DisplayInfo::pointer(), nullptr);
    trelis::DisplayInfo::instance().width = 640;
    EXPECT_EQ(&trelis::DisplayInfo::instance(), trelis::DisplayInfo::pointer());
    EXPECT_EQ(trelis::DisplayInfo::instance().width, 640);
    trelis::DisplayInfo::destroy();
    EXPECT_EQ(trelis::DisplayInfo::instance().width, 0);
    trelis::DisplayInfo::destroy();
}

} // namespace
