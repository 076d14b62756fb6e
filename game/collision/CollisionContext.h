#pragma once

#include "game/collision/CollisionPairs.h"

#include <ode/collision.h>

namespace trelis {

// The engine's collision space: an ODE hash space holding every entity's own space, the tag
// spheres and the editor's pick ray. Registered by the engine host under "coll".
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
    dSpaceID space_;
    CollisionPairs pairs_;
};

} // namespace trelis
