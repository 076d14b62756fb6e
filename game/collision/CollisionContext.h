#pragma once

#include "game/collision/CollisionPairs.h"

#include <ode/collision.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace trelis {

// The engine's collision space: an ODE hash space holding every entity's own space, the tag
// spheres and the editor's pick ray. Registered by the engine host under "coll".
//
// So that a pass need not look at every geom, each pass first moves the geoms added to the
// space since the last one (all but rays) into region spaces inside it, one per cell of 128
// units by the centre of their box. ODE keeps a region's box around everything in it as its
// members move, so a geom far from the ray costs nothing, and a whole region is left out when
// the ray passes it by. A region takes only geoms whose bits meet none of the others' in it,
// since pairs within one region are never looked for. Bits must not change while a geom is in
// a space.
class CollisionContext {
public:
    CollisionContext();
    CollisionContext(const CollisionContext&) = delete;
    CollisionContext& operator=(const CollisionContext&) = delete;
    // Destroys the space; what it holds leaves it and stays with its owners.
    ~CollisionContext();

    // The context registered under "coll"; throws trelis::EDXError when there is none.
    static CollisionContext& registered();

    dSpaceID space() const { return space_; }

    // The per-frame step: every overlapping pair whose bits meet, descending into the spaces
    // inside; for each pair of geoms the listeners of the first, then those of the second.
    // Listeners must not add geoms to the spaces or remove them.
    void collide();

private:
    struct Region {
        dSpaceID space = nullptr;
        unsigned long category = 0;
        unsigned long collide = 0;
    };

    // Moves the space's new geoms into regions; drops regions left empty.
    void gatherIntoRegions();
    Region& regionAt(const dReal* aabb);

    dSpaceID space_;
    CollisionPairs pairs_;
    std::unordered_map<std::uint64_t, Region> regions_;
    std::vector<dGeomID> newcomers_;
};

} // namespace trelis
