#pragma once

#include "platform/math/Vector3.h"
#include "renderer/RenderListEntry.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace trelis {

class Frustum;
class VisibilityListener;

// The members of a render list sorted by place, so that a pass looks only at those whose
// place may be seen. A member that tells its place (VisibilityListener::placement) goes into
// the cell of 64 units holding its sphere's centre; a cell is passed over when the sphere
// around the cell and its members' reach lies wholly outside the view volume. Members that
// tell no place are always in view, in the order they were added. Places are taken again
// lazily: for the members reported moved, and for all after replaceAll. What the grid keeps
// on a member is in the member's entry of the list (key), which the list adds first and
// drops last.
class VisibilityGrid {
public:
    explicit VisibilityGrid(const void* key) : key_(key) {}
    VisibilityGrid(const VisibilityGrid&) = delete;
    VisibilityGrid& operator=(const VisibilityGrid&) = delete;

    // One more occurrence of the member, whose entry's count already counts it: a member
    // added twice is told twice.
    void add(VisibilityListener* member, RenderListEntry& entry);
    // Every occurrence.
    void remove(VisibilityListener* member, RenderListEntry& entry);
    // Its place is taken again before the next walk.
    void moved(VisibilityListener* member, RenderListEntry& entry);
    // Every member's place is taken again before the next walk.
    void replaceAll(const std::vector<VisibilityListener*>& members);

    // Calls tell(member) for every occurrence of a member that may be in view: first the
    // members without a place, then those of each cell the view volume may reach.
    template <class Tell> void forEachInView(const Frustum& frustum, Tell tell) {
        takePlaces();
        for (VisibilityListener* member : unplaced_) {
            tell(member);
        }
        for (const auto& [key, cell] : cells_) {
            if (cellInView(frustum, cell)) {
                for (VisibilityListener* member : cell.members) {
                    tell(member);
                }
            }
        }
    }

private:
    struct Cell {
        math::Vector3 center;
        // The cell's half diagonal and the largest radius of a member placed in it.
        float reach = 0;
        std::vector<VisibilityListener*> members;
    };

    static bool cellInView(const Frustum& frustum, const Cell& cell);
    void makeStale(VisibilityListener* member, RenderListEntry& entry);
    void takePlaces();
    void leavePlace(VisibilityListener* member, const RenderListEntry& entry);
    void enterPlace(VisibilityListener* member, RenderListEntry& entry);

    const void* key_;
    std::unordered_map<std::uint64_t, Cell> cells_;
    std::vector<VisibilityListener*> unplaced_;
    // Members whose place is to be taken; a member removed meanwhile leaves a null.
    std::vector<VisibilityListener*> stale_;
    // How many members' places are taken (not stale).
    std::size_t taken_ = 0;
};

} // namespace trelis
