#include "renderer/SwapRemovalList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <vector>

namespace {

using trelis::SwapRemovalList;

// What removal does, written plainly: the lowest place of the element is filled by the last
// element, until none is left.
void removeFrom(std::vector<int*>& items, int* element) {
    for (auto found = std::find(items.begin(), items.end(), element); found != items.end();
         found = std::find(items.begin(), items.end(), element)) {
        *found = items.back();
        items.pop_back();
    }
}

std::vector<std::size_t> placesIn(const std::vector<int*>& items, const int* element) {
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == element) {
            places.push_back(i);
        }
    }
    return places;
}

std::vector<std::size_t> placesIn(const SwapRemovalList<int>& list, const int* element) {
    std::vector<std::size_t> places;
    list.placesOf(element, places);
    std::sort(places.begin(), places.end());
    return places;
}

// Long runs of appends (duplicates among them) and removals, the list growing to thousands and
// shrinking to nothing again, keep the order and every element's places as plain removal does.
TEST(SwapRemovalList, KeepsTheOrderAndThePlacesThroughGrowthDuplicatesAndRemovals) {
    std::array<int, 3000> elements{};
    std::mt19937 random(7);
    SwapRemovalList<int> list;
    std::vector<int*> model;
    for (int round = 0; round < 6; ++round) {
        // Growing rounds append more than they remove; the others the reverse, down to empty.
        const bool growing = round % 2 == 0;
        const int pool = round < 2 ? 40 : static_cast<int>(elements.size());
        for (int step = 0; step < 20000; ++step) {
            int* const element = &elements[random() % static_cast<unsigned>(pool)];
            if (random() % 10 < (growing ? 7u : 2u)) {
                list.append(element);
                model.push_back(element);
            } else {
                list.remove(element);
                removeFrom(model, element);
            }
            if (step % 997 == 0) {
                ASSERT_EQ(list.items(), model) << "round " << round << " step " << step;
                for (int i = 0; i < pool; i += 7) {
                    ASSERT_EQ(placesIn(list, &elements[i]), placesIn(model, &elements[i]));
                }
            }
        }
        if (!growing) {
            for (int& element : elements) {
                list.remove(&element);
                removeFrom(model, &element);
            }
            ASSERT_TRUE(list.items().empty());
        }
        ASSERT_EQ(list.items(), model);
    }
}

TEST(SwapRemovalList, RemovingAnAbsentElementChangesNothing) {
    int a = 0;
    int b = 0;
    SwapRemovalList<int> list;
    list.remove(&a);
    list.append(&a);
    list.remove(&b);
    EXPECT_EQ(list.items(), std::vector<int*>{&a});
    EXPECT_EQ(placesIn(list, &b), std::vector<std::size_t>{});
}

} // namespace
