/*
 * Sorts the viewport points of open tags into a grid of square cells once, so that a lookup
 * searches nine cells instead of the whole level. The points and slot pointers are those of
 * construction, so the index has to be built anew when the statics or the view change.
 */
#include "editor/snap/OpenTagIndex.h"

#include "editor/world/EntityContainer.h"
#include "game/entities/StaticEntity.h"

#include <algorithm>
#include <cmath>

namespace trelis {

namespace {

// Rows and columns of cells fit in 32 bits each for any viewport.
std::int64_t cellKey(std::int64_t column, std::int64_t row) {
    // The mask keeps the sign bits of a negative row out of the column's half: row -1 becomes
    // 0xffffffff.
    return (column << 32) ^ (row & 0xffffffff);
}

} // namespace

OpenTagIndex::OpenTagIndex(const EntityContainer& statics, const ScreenProjection& projection,
                           float cellPixels)
    : cell_(std::max(cellPixels, 1.0f)) {
    for (const auto& [name, entity] : statics.entries()) {
        auto& placed = static_cast<StaticEntity&>(*entity);
        for (TagSlot& slot : placed.tagSlots()) {
            if (slot.peer)
                continue;
            const std::optional<ScreenPoint> point = projection.project(
                math::vec3TransformCoord(slot.tag->matrix.row3(3), placed.world()));
            if (!point)
                continue;
            cells_[cellOf(point->x, point->y, 0, 0)].push_back(
                static_cast<std::uint32_t>(entries_.size()));
            entries_.push_back({&slot, *point});
        }
    }
}

std::int64_t OpenTagIndex::cellOf(float x, float y, int dx, int dy) const {
    // floor rather than a plain cast: with cells of 10, x = -5 lands in column -1, not in column 0
    // beside x = 5.
    return cellKey(static_cast<std::int64_t>(std::floor(x / cell_)) + dx,
                   static_cast<std::int64_t>(std::floor(y / cell_)) + dy);
}

std::optional<OpenTagIndex::Hit> OpenTagIndex::nearest(ScreenPoint point,
                                                       float withinPixels) const {
    // The nine cells are sure to cover just one cell size around a point, so a wider radius could
    // miss tags and is cut to cell_.
    const float within = std::min(withinPixels, cell_);
    std::optional<Hit> best;
    std::uint32_t bestIndex = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const auto found = cells_.find(cellOf(point.x, point.y, dx, dy));
            if (found == cells_.end())
                continue;
            for (const std::uint32_t index : found->second) {
                const Entry& entry = entries_[index];
                const float pixels = std::hypot(entry.point.x - point.x, entry.point.y - point.y);
                if (pixels > within)
                    continue;
                // Equal distances go to the tag indexed first, whatever order the cells are
                // visited in.
                if (!best || pixels < best->pixels ||
                    (pixels == best->pixels && index < bestIndex)) {
                    best = Hit{entry.slot, pixels};
                    bestIndex = index;
                }
            }
        }
    }
    return best;
}

} // namespace trelis
