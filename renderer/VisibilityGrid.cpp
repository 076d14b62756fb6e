/*
 * Sorts members into cubic cells so that a walk can skip whole cells outside the view. A member is
 * either stale, waiting in stale_, or taken, standing in unplaced_ or in one cell. Adding, moving
 * and replaceAll make it stale; takePlaces, run at the start of each walk, empties stale_ through
 * enterPlace. The member's entry records its state and position, so leavePlace must run before
 * those fields change. taken_ counts members, not occurrences.
 */
#include "renderer/VisibilityGrid.h"

#include "renderer/Frustum.h"
#include "renderer/VisibilityListener.h"

#include <algorithm>
#include <cmath>

namespace trelis {

namespace {

constexpr float cellSize = 64.0f;
// Keys hold 21 bits per axis: cells from -2^20 to 2^20 - 1 (beyond, they wrap onto others,
// which only makes those cells reach farther).
constexpr std::uint64_t cellMask = (1u << 21) - 1;

std::int64_t cellIndex(float coordinate) {
    // Rounding down rather than towards zero keeps the cells around zero equally wide: 100 gives
    // cell 1, and -10 gives cell -1, not 0.
    const float cell = std::floor(coordinate / cellSize);
    // A place too far off (or not a number) goes into cell 0, whose reach then covers it.
    return std::isfinite(cell) && std::fabs(cell) < 1e6f ? static_cast<std::int64_t>(cell) : 0;
}

std::uint64_t cellKey(std::int64_t x, std::int64_t y, std::int64_t z) {
    // The mask cuts off the sign bits above each 21-bit field: -1 becomes 2097151 and does not
    // spill into the other axes.
    return (static_cast<std::uint64_t>(x) & cellMask) << 42 |
           (static_cast<std::uint64_t>(y) & cellMask) << 21 |
           (static_cast<std::uint64_t>(z) & cellMask);
}

} // namespace

void VisibilityGrid::add(VisibilityListener* member, RenderListEntry& entry) {
    if (entry.count == 1) {
        entry.stale = true;
        entry.staleAt = static_cast<std::uint32_t>(stale_.size());
        stale_.push_back(member);
    } else {
        // A repeat of a taken member pulls it out whole, to be entered again with the new count; a
        // stale one is already waiting for that.
        makeStale(member, entry);
    }
}

void VisibilityGrid::remove(VisibilityListener* member, RenderListEntry& entry) {
    if (entry.stale) {
        // Nulled, not erased, so that the staleAt of the other waiting members stays right.
        stale_[entry.staleAt] = nullptr;
    } else {
        leavePlace(member, entry);
        --taken_;
    }
}

void VisibilityGrid::moved(VisibilityListener* member, RenderListEntry& entry) {
    makeStale(member, entry);
}

void VisibilityGrid::replaceAll(const std::vector<VisibilityListener*>& members) {
    // Before the first walk every place is still to be taken.
    if (taken_ == 0) {
        return;
    }
    for (VisibilityListener* member : members) {
        if (member) {
            makeStale(member, *member->listEntry(key_));
        }
    }
}

void VisibilityGrid::makeStale(VisibilityListener* member, RenderListEntry& entry) {
    if (!entry.stale) {
        leavePlace(member, entry);
        --taken_;
        entry.stale = true;
        entry.staleAt = static_cast<std::uint32_t>(stale_.size());
        stale_.push_back(member);
    }
}

bool VisibilityGrid::cellInView(const Frustum& frustum, const Cell& cell) {
    return frustum.mayHold(cell.center, cell.reach);
}

void VisibilityGrid::takePlaces() {
    for (VisibilityListener* member : stale_) {
        if (member) {
            enterPlace(member, *member->listEntry(key_));
        }
    }
    stale_.clear();
}

void VisibilityGrid::leavePlace(VisibilityListener* member, const RenderListEntry& entry) {
    if (!entry.placed) {
        std::erase(unplaced_, member);
        return;
    }
    const auto cell = cells_.find(entry.cell);
    std::erase(cell->second.members, member);
    if (cell->second.members.empty()) {
        cells_.erase(cell);
    }
}

void VisibilityGrid::enterPlace(VisibilityListener* member, RenderListEntry& entry) {
    entry.stale = false;
    ++taken_;
    math::Vector3 center;
    float radius = 0;
    entry.placed = member->placement(center, radius) && std::isfinite(radius);
    if (!entry.placed) {
        unplaced_.insert(unplaced_.end(), static_cast<std::size_t>(entry.count), member);
        return;
    }
    const std::int64_t x = cellIndex(center.x);
    const std::int64_t y = cellIndex(center.y);
    const std::int64_t z = cellIndex(center.z);
    entry.cell = cellKey(x, y, z);
    Cell& cell = cells_[entry.cell];
    // leavePlace erases a cell it empties, so a cell without members has just been made.
    if (cell.members.empty()) {
        cell.center = {(static_cast<float>(x) + 0.5f) * cellSize,
                       (static_cast<float>(y) + 0.5f) * cellSize,
                       (static_cast<float>(z) + 0.5f) * cellSize};
        cell.reach = 0;
    }
    // How far the member's sphere can reach from the cell's centre.
    const math::Vector3 offset = center - cell.center;
    // The reach never shrinks while the cell lives. A sphere at (100, 0, 0) with radius 5 falls in
    // cell (1, 0, 0), centred at (96, 32, 32); the offset is about 45.4 long, so the reach becomes
    // at least 50.4.
    cell.reach = std::max(cell.reach, math::length(offset) + radius);
    cell.members.insert(cell.members.end(), static_cast<std::size_t>(entry.count), member);
}

} // namespace trelis
