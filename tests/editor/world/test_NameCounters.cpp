#include "editor/world/NameCounters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using trelis::NameCounters;

TEST(NameCounters, NewNamesCountPerClassWithAtLeastThreeDigits) {
    NameCounters counters;
    EXPECT_EQ(counters.newName("rock"), "rock000");
    EXPECT_EQ(counters.newName("rock"), "rock001");
    EXPECT_EQ(counters.newName("box"), "box000");
    EXPECT_EQ(counters.newName("rock"), "rock002");
    for (int i = 3; i < 1000; ++i) {
        counters.newName("rock");
    }
    EXPECT_EQ(counters.newName("rock"), "rock1000");
}

TEST(NameCounters, NotedNamesRaiseTheCounterPastTheirNumber) {
    NameCounters counters;
    counters.noteName("box007", "box");
    counters.noteName("box012", "box");
    counters.noteName("box003", "box");
    counters.noteName("crate3", "crate");
    EXPECT_EQ(counters.newName("box"), "box013");
    EXPECT_EQ(counters.newName("crate"), "crate004");
}

TEST(NameCounters, NotedNamesAreReadAsAtoiReadsThem) {
    struct Case {
        std::string name;
        std::string next;
    };
    const std::vector<Case> cases = {
        {"rockpile", "rock001"},                        // no digits: 0
        {"rock 12", "rock013"},                         // leading white space is skipped
        {"rock+5x", "rock006"},                         // a sign and trailing text
        {"rock-5", "rock000"},                          // below the counter: unchanged
        {"rock", "rock001"},                            // the bare class name: 0
        {"rocky", "rock001"},    {"stone5", "rock000"}, // another prefix: no counter is made
        {"roc9", "rock000"},                            // shorter than the class name
    };
    for (const Case& c : cases) {
        NameCounters counters;
        counters.noteName(c.name, "rock");
        EXPECT_EQ(counters.newName("rock"), c.next) << c.name;
    }
}

TEST(NameCounters, StaticsAndThingsOfOneClassNameShareTheCounter) {
    NameCounters counters;
    counters.noteName("pad004", "pad");
    EXPECT_EQ(counters.newName("pad"), "pad005");
    EXPECT_EQ(counters.newName("pad"), "pad006");
}

// Numbers past the 32-bit range saturate instead of overflowing, and the counter then stays at
// the top instead of wrapping round to numbers in use.
TEST(NameCounters, HugeNumbersSaturate) {
    NameCounters counters;
    counters.noteName("rock99999999999999999999", "rock");
    EXPECT_EQ(counters.newName("rock"), "rock2147483647");
    EXPECT_EQ(counters.newName("rock"), "rock2147483647");

    NameCounters top;
    top.noteName("rock2147483646", "rock");
    EXPECT_EQ(top.newName("rock"), "rock2147483647");
    EXPECT_EQ(top.newName("rock"), "rock2147483647");
}
