/*
 * Drives FrameTimer with a hand-set clock, so the expected readings can be worked out on paper.
 * Everything goes through execute(), whose commands either change the timer's state or return a
 * time. Reading the elapsed time also moves the point from which the next one counts. The last
 * test uses the real clock and can therefore check bounds only.
 */
#include "engine/framework/FrameTimer.h"

#include "tests/engine/framework/ManualClock.h"

#include <gtest/gtest.h>

using trelis::FrameTimer;
using Command = FrameTimer::Command;

class FrameTimerTest : public ::testing::Test {
protected:
    ManualClock clock;
    // The timer is built from the clock, so the clock has to be declared above it.
    FrameTimer timer{clock};
};

TEST_F(FrameTimerTest, ElapsedTimeCountsFromThePreviousReading) {
    timer.execute(Command::Reset);
    clock.now += 0.25;
    EXPECT_DOUBLE_EQ(timer.execute(Command::ElapsedTime), 0.25);
    EXPECT_DOUBLE_EQ(timer.execute(Command::ElapsedTime), 0.0);
    clock.now += 1.0;
    // The clock started at 100 and moved by 0.25 and 1.0, which gives 1.25 since the reset and
    // 101.25 on the clock itself.
    EXPECT_DOUBLE_EQ(timer.execute(Command::ApplicationTime), 1.25);
    EXPECT_DOUBLE_EQ(timer.execute(Command::AbsoluteTime), 101.25);
}

TEST_F(FrameTimerTest, StoppedTimeStandsStillAndStartResumesWhereItStopped) {
    timer.execute(Command::Start); // the timer starts stopped: application time begins at 0
    clock.now += 2.0;
    timer.execute(Command::Stop);
    EXPECT_TRUE(timer.stopped());
    clock.now += 5.0;
    EXPECT_DOUBLE_EQ(timer.execute(Command::ApplicationTime), 2.0);
    EXPECT_DOUBLE_EQ(timer.execute(Command::ElapsedTime), 0.0);
    EXPECT_DOUBLE_EQ(timer.execute(Command::AbsoluteTime), 107.0); // always the clock

    // Advance moves the stopped time on by 0.1, from 2.0 to 2.1.
    timer.execute(Command::Advance);
    EXPECT_NEAR(timer.execute(Command::ApplicationTime), 2.1, 1e-9);

    timer.execute(Command::Start);
    EXPECT_FALSE(timer.stopped());
    EXPECT_NEAR(timer.execute(Command::ApplicationTime), 2.1, 1e-9); // the advance is kept
    clock.now += 1.0;
    EXPECT_NEAR(timer.execute(Command::ApplicationTime), 3.1, 1e-9);
    EXPECT_NEAR(timer.execute(Command::ElapsedTime), 1.0, 1e-9);
}

TEST_F(FrameTimerTest, StopTwiceKeepsTheFirstStopTime) {
    timer.execute(Command::Reset);
    clock.now += 1.0;
    timer.execute(Command::Stop);
    clock.now += 1.0;
    // The second stop, at 102, must not replace the first at 101, or the reading would be 2.0.
    timer.execute(Command::Stop);
    EXPECT_DOUBLE_EQ(timer.execute(Command::ApplicationTime), 1.0);
}

TEST_F(FrameTimerTest, ResetWhileStoppedRestartsFromTheStopTime) {
    timer.execute(Command::Reset);
    clock.now += 3.0;
    timer.execute(Command::Stop);
    clock.now += 4.0;
    timer.execute(Command::Reset);
    EXPECT_FALSE(timer.stopped());
    // The timer stopped at 103 and the clock now stands at 107, hence 4.0.
    EXPECT_DOUBLE_EQ(timer.execute(Command::ApplicationTime), 4.0); // base is the old stop time
}

TEST_F(FrameTimerTest, UnknownCommandGivesMinusOne) {
    EXPECT_DOUBLE_EQ(timer.execute(static_cast<Command>(99)), -1.0);
}

TEST(FrameTimerSteadyClock, SecondElapsedReadingIsNearZero) {
    FrameTimer timer;
    timer.execute(Command::Reset);
    timer.execute(Command::ElapsedTime);
    const double second = timer.execute(Command::ElapsedTime);
    EXPECT_GE(second, 0.0);
    EXPECT_LT(second, 0.05);
}
