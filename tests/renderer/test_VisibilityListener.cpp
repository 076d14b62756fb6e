#include "renderer/VisibilityListener.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

struct Listener : trelis::VisibilityListener {
    void onVisible(trelis::VisibilityMember&) override {}
};

// A listener in several lists keeps one entry per list through removals in any order: each
// list finds its own entry with what it wrote there, and a list it left finds none.
TEST(VisibilityListener, KeepsOneEntryPerListThroughRemovalsInAnyOrder) {
    const std::array<int, 4> lists{};
    const std::vector<std::vector<int>> removalOrders = {
        {0, 1, 2, 3}, {3, 2, 1, 0}, {1, 0, 3, 2}, {2, 0, 3, 1}};
    for (const std::vector<int>& order : removalOrders) {
        Listener listener;
        for (int i = 0; i < 4; ++i) {
            listener.addListEntry(&lists[i]).count = 10 + i;
        }
        std::array<bool, 4> left{};
        for (const int removed : order) {
            listener.removeListEntry(&lists[removed]);
            left[removed] = true;
            for (int i = 0; i < 4; ++i) {
                trelis::RenderListEntry* const entry = listener.listEntry(&lists[i]);
                if (left[i]) {
                    EXPECT_EQ(entry, nullptr) << "list " << i;
                } else {
                    ASSERT_NE(entry, nullptr) << "list " << i;
                    EXPECT_EQ(entry->count, 10 + i);
                }
            }
        }
        // Emptied, it takes a list in again in place.
        const trelis::RenderListEntry* const again = &listener.addListEntry(&lists[0]);
        EXPECT_EQ(listener.listEntry(&lists[0]), again);
    }
}

} // namespace
