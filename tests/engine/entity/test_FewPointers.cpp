#include "engine/entity/FewPointers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace {

using trelis::FewPointers;

std::vector<int*> listed(const FewPointers<int>& list) {
    return {list.begin(), list.end()};
}

// Adds and removals in random order, each checked against a plain vector: the order added,
// duplicates, removal of every occurrence, the first place taken by the next one.
TEST(FewPointers, KeepsTheOrderAddedThroughAddsAndRemovals) {
    std::array<int, 4> values{};
    std::mt19937 random(7);
    FewPointers<int> list;
    std::vector<int*> expected;
    for (int step = 0; step < 400; ++step) {
        int* const pointer = &values[random() % values.size()];
        if (random() % 3 == 0) {
            list.remove(pointer);
            std::erase(expected, pointer);
        } else {
            list.add(pointer);
            expected.push_back(pointer);
        }
        ASSERT_EQ(listed(list), expected) << "step " << step;
        ASSERT_EQ(list.size(), expected.size());
        ASSERT_EQ(list.empty(), expected.empty());
    }
}

TEST(FewPointers, RemovingTheFirstMovesTheNextToTheFront) {
    int a = 0;
    int b = 0;
    int c = 0;
    FewPointers<int> list;
    list.add(&a);
    list.add(&b);
    list.add(&a);
    list.add(&c);
    list.remove(&a);
    EXPECT_EQ(listed(list), (std::vector<int*>{&b, &c}));
    list.remove(&b);
    list.remove(&c);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    list.remove(&c);
    list.add(&c);
    EXPECT_EQ(listed(list), (std::vector<int*>{&c}));
}

} // namespace
