/*
 * Takes a snapshot of a space's enabled geoms with their bits, boxes and, for rays, segments, and
 * files each one under every category bit it has. It then walks the snapshot, visits the partners
 * named by each geom's collide bits, and hands the pairs that pass the box and ray tests to the
 * callback. The lists being walked are members, so a callback that called collide on the same
 * object would clear them mid-walk.
 */
#include "game/collision/CollisionPairs.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace trelis {

namespace {

bool overlap(const dReal* a, const dReal* b) {
    return a[0] <= b[1] && b[0] <= a[1] && a[2] <= b[3] && b[2] <= a[3] && a[4] <= b[5] &&
           b[4] <= a[5];
}

// How far a box is taken to reach beyond its faces, so that rounding never drops a ray
// that grazes it.
constexpr dReal boxMargin = 1e-4;

} // namespace

// Clips the ray's distances, 0 to its length, against the box's extent on each axis; once enter
// exceeds leave, no point of the ray is inside on all three. With direction 1 along an axis and a
// box 2 to 4 ahead, a ray of length 1 ends with enter about 2 and leave 1, a miss.
bool CollisionPairs::segmentMeets(const Entry& ray, const dReal* aabb) {
    dReal enter = 0;
    dReal leave = ray.length;
    for (int axis = 0; axis < 3; ++axis) {
        const dReal low = aabb[2 * axis] - boxMargin;
        const dReal high = aabb[2 * axis + 1] + boxMargin;
        const dReal start = ray.start[axis];
        const dReal direction = ray.direction[axis];
        // The ray runs parallel to these faces: dividing would give infinities or NaN, so its
        // start alone decides.
        if (direction == 0) {
            if (start < low || start > high) {
                return false;
            }
            continue;
        }
        dReal near = (low - start) / direction;
        dReal far = (high - start) / direction;
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

void CollisionPairs::collide(dSpaceID space, void* data, dNearCallback* callback) {
    entries_.clear();
    for (auto& members : byCategoryBit_) {
        members.clear();
    }
    const int count = dSpaceGetNumGeoms(space);
    for (int i = 0; i < count; ++i) {
        const dGeomID geom = dSpaceGetGeom(space, i);
        if (!dGeomIsEnabled(geom)) {
            continue;
        }
        Entry entry{
            geom, dGeomGetCategoryBits(geom), dGeomGetCollideBits(geom), {}, 0, false, {}, {}, 0};
        dGeomGetAABB(geom, entry.aabb);
        if (dGeomGetClass(geom) == dRayClass) {
            entry.ray = true;
            dGeomRayGet(geom, entry.start, entry.direction);
            entry.length = dGeomRayGetLength(geom);
        }
        const auto index = static_cast<std::uint32_t>(entries_.size());
        // Each step drops the lowest set bit: category 0b1100 files the entry under 2, then under
        // 3.
        for (unsigned long bits = entry.category; bits != 0; bits &= bits - 1) {
            byCategoryBit_[std::countr_zero(bits)].push_back(index);
        }
        entries_.push_back(entry);
    }

    for (std::uint32_t a = 0; a < entries_.size(); ++a) {
        const Entry& first = entries_[a];
        if (first.collide == 0) {
            continue;
        }
        // Visit marks keep a partner found through several bits to one test.
        if (++visit_ == 0) {
            for (Entry& e : entries_) {
                e.visited = 0;
            }
            visit_ = 1;
        }
        // Keeps a geom whose collide bits meet its own category from being paired with itself.
        entries_[a].visited = visit_;
        for (unsigned long bits = first.collide; bits != 0; bits &= bits - 1) {
            for (const std::uint32_t b : byCategoryBit_[std::countr_zero(bits)]) {
                Entry& second = entries_[b];
                if (second.visited == visit_) {
                    continue;
                }
                second.visited = visit_;
                // A pair whose bits meet both ways is found from both sides: keep it once.
                if ((second.collide & first.category) != 0 && b < a) {
                    // With a = 5 and b = 2, the pass for 2 has already handled this pair.
                    continue;
                }
                if (!overlap(first.aabb, second.aabb)) {
                    continue;
                }
                if (first.ray != second.ray &&
                    !segmentMeets(first.ray ? first : second,
                                  first.ray ? second.aabb : first.aabb)) {
                    continue;
                }
                callback(data, first.geom, second.geom);
            }
        }
    }
}

} // namespace trelis
