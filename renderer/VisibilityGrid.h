#pragma once

#include "platform/math/Vector3.h"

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
// lazily: for the members reported moved, and for all after replaceAll.
class VisibilityGrid {
public:
    // Each occurrence counts: a member added twice is told twice.
    void add(VisibilityListener* member);
    // Every occurrence.
    void remove(VisibilityListener* member);
    // Its place is taken again before the next walk.
    void moved(VisibilityListener* member);
    // Every member's place is taken again before the next walk.
    void replaceAll();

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
    struct Record {
        int count = 0;
        bool stale = true;
        bool placed = false;
        std::uint64_t cell = 0;
    };

    static bool cellInView(const Frustum& frustum, const Cell& cell);
    void makeStale(VisibilityListener* member, Record& record);
    void takePlaces();
    void leavePlace(VisibilityListener* member, const Record& record);
    void enterPlace(VisibilityListener* member, Record& record);

    std::unordered_map<VisibilityListener*, Record> records_;
    std::unordered_map<std::uint64_t, Cell> cells_;
    std::vector<VisibilityListener*> unplaced_;
    std::vector<VisibilityListener*> stale_;
};

} // namespace trelis
