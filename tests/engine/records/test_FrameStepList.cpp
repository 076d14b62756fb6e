/*
 * Checks that a step list runs its entries in the order they were appended, and that a list can
 * itself be an entry of another. The steps write letters to a shared string, so the string shows
 * the order.
 */
#include "engine/records/FrameStepList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NamedStep : public trelis::FrameStep {
public:
    NamedStep(std::string& log, char name) : log_(log), name_(name) {}
    void run() override { log_ += name_; }

private:
    std::string& log_;
    char name_;
};

TEST(FrameStepList, RunsStepsInListOrderAsOftenAsListed) {
    std::string log;
    NamedStep a(log, 'a');
    NamedStep b(log, 'b');
    trelis::FrameStepList list;
    list.append(&a);
    list.append(&b);
    list.append(&a);
    list.run();
    EXPECT_EQ(log, "aba");
}

// The inner list is appended twice and runs in full each time, giving one letter per entry.
TEST(FrameStepList, NestsAsAStep) {
    std::string log;
    NamedStep a(log, 'a');
    trelis::FrameStepList inner;
    inner.append(&a);
    trelis::FrameStepList outer;
    outer.append(&inner);
    outer.append(&inner);
    outer.run();
    EXPECT_EQ(log, "aa");
}

} // namespace
