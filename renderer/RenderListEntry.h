#pragma once

#include <cstdint>

namespace trelis {

// What one render list keeps about one of its members, held by the member itself
// (VisibilityListener) so that the list reaches it without an index of its own.
// Places are 32-bit: every render component holds one entry, and a list holds far fewer than
// 2^32 members.
struct RenderListEntry {
    // The list this entry belongs to; null for a free entry.
    const void* list = nullptr;
    // The list's grid: where the place was put.
    std::uint64_t cell = 0;
    // How many times the member is in the list.
    std::int32_t count = 0;
    // Where its one occurrence stands in the list's order (meaningless past one).
    std::uint32_t order = 0;
    // Where the member stands in the grid's list of stale members while stale.
    std::uint32_t staleAt = 0;
    // The list's grid: whether the place must be taken again, and whether it was put.
    bool stale = true;
    bool placed = false;
};

} // namespace trelis
