#pragma once

#include <ode/collision.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace trelis {

// Finds the pairs among a space's own geoms that ODE's collision pass of that space reports:
// both enabled, the category bits of one meeting the collide bits of the other, bounding
// boxes overlapping; each pair once. A pair of a ray and another geom is left out when the
// ray's segment misses the other's box, since the two cannot touch. Unlike ODE's hash space pass,
// which clears a table of n x n bits on every call, it looks only at the partners a geom's collide
// bits name, so a space holding tens of thousands of entity spaces and tag spheres with one pick
// ray costs about one box test per geom. The lists are kept from call to call to save allocations.
class CollisionPairs {
public:
    // callback(o1, o2) for each pair, as dSpaceCollide would call it. It must not add geoms
    // to the space or remove them.
    void collide(dSpaceID space, void* data, dNearCallback* callback);

private:
    static constexpr int bitCount = sizeof(unsigned long) * CHAR_BIT;

    struct Entry {
        dGeomID geom;
        unsigned long category;
        unsigned long collide;
        dReal aabb[6];
        std::uint32_t visited;
        bool ray;
        dVector3 start;
        dVector3 direction;
        dReal length;
    };

    static bool segmentMeets(const Entry& ray, const dReal* aabb);

    std::vector<Entry> entries_;
    // For each category bit, the entries whose category has it.
    std::array<std::vector<std::uint32_t>, bitCount> byCategoryBit_;
    std::uint32_t visit_ = 0;
};

} // namespace trelis
