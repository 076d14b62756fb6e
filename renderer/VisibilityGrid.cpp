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
    const float cell = std::floor(coordinate / cellSize);
    // A place too far off (or not a number) goes into cell 0, whose reach then covers it.
    return std::isfinite(cell) && std::fabs(cell) < 1e6f ? static_cast<std::int64_t>(cell) : 0;
}

std::uint64_t cellKey(std::int64_t x, std::int64_t y, std::int64_t z) {
    return (static_cast<std::uint64_t>(x) & cellMask) << 42 |
           (static_cast<std::uint64_t>(y) & cellMask) << 21 |
           (static_cast<std::uint64_t>(z) & cellMask);
}

} // namespace

void VisibilityGrid::add(VisibilityListener* member) {
    const auto [entry, made] = records_.try_emplace(member);
    ++entry->second.count;
    if (made) {
        stale_.push_back(member);
    } else {
        makeStale(member, entry->second);
    }
}

void VisibilityGrid::remove(VisibilityListener* member) {
    const auto found = records_.find(member);
    if (found == records_.end()) {
        return;
    }
    if (!found->second.stale) {
        leavePlace(member, found->second);
    }
    records_.erase(found);
    // A stale entry left behind finds no record and is passed over.
}

void VisibilityGrid::moved(VisibilityListener* member) {
    const auto found = records_.find(member);
    if (found != records_.end()) {
        makeStale(member, found->second);
    }
}

void VisibilityGrid::replaceAll() {
    for (auto& [member, record] : records_) {
        makeStale(member, record);
    }
}

void VisibilityGrid::makeStale(VisibilityListener* member, Record& record) {
    if (!record.stale) {
        leavePlace(member, record);
        record.stale = true;
        stale_.push_back(member);
    }
}

bool VisibilityGrid::cellInView(const Frustum& frustum, const Cell& cell) {
    return frustum.mayHold(cell.center, cell.reach);
}

void VisibilityGrid::takePlaces() {
    for (VisibilityListener* member : stale_) {
        const auto found = records_.find(member);
        if (found != records_.end() && found->second.stale) {
            enterPlace(member, found->second);
        }
    }
    stale_.clear();
}

void VisibilityGrid::leavePlace(VisibilityListener* member, const Record& record) {
    if (!record.placed) {
        std::erase(unplaced_, member);
        return;
    }
    const auto cell = cells_.find(record.cell);
    std::erase(cell->second.members, member);
    if (cell->second.members.empty()) {
        cells_.erase(cell);
    }
}

void VisibilityGrid::enterPlace(VisibilityListener* member, Record& record) {
    record.stale = false;
    math::Vector3 center;
    float radius = 0;
    record.placed = member->placement(center, radius) && std::isfinite(radius);
    if (!record.placed) {
        unplaced_.insert(unplaced_.end(), static_cast<std::size_t>(record.count), member);
        return;
    }
    const std::int64_t x = cellIndex(center.x);
    const std::int64_t y = cellIndex(center.y);
    const std::int64_t z = cellIndex(center.z);
    record.cell = cellKey(x, y, z);
    Cell& cell = cells_[record.cell];
    if (cell.members.empty()) {
        cell.center = {(static_cast<float>(x) + 0.5f) * cellSize,
                       (static_cast<float>(y) + 0.5f) * cellSize,
                       (static_cast<float>(z) + 0.5f) * cellSize};
        cell.reach = 0;
    }
    // How far the member's sphere can reach from the cell's centre.
    const math::Vector3 offset = center - cell.center;
    cell.reach = std::max(cell.reach, math::length(offset) + radius);
    cell.members.insert(cell.members.end(), static_cast<std::size_t>(record.count), member);
}

} // namespace trelis
