#pragma once

#include "game/collision/GeomHandle.h"
#include "platform/math/Vector3.h"

#include <ode/collision.h>

namespace trelis {

class CollisionListener;

// The editor's collision ray from the camera through the mouse: 1000 units long, in the
// pick ray's category, colliding with statics, things and tag spheres, reporting only its
// closest contact. Made in no space; it leaves its space when destroyed.
class PickRay {
public:
    static constexpr double length = 1000.0;

    PickRay();

    // Joins the space (the collision context's), where the collision pass pairs it.
    void addToSpace(dSpaceID space);
    // Listeners are told in the order added; not owned.
    void addListener(CollisionListener* listener) { handle_.addListener(listener); }
    void setOwner(void* owner) { handle_.setOwner(owner); }

    // Starts the ray at origin along direction (ODE keeps it normalised).
    void aim(const math::Vector3& origin, const math::Vector3& direction);
    math::Vector3 origin() const;
    // The unit direction of the ray.
    math::Vector3 direction() const;

    GeomHandle& handle() { return handle_; }

private:
    GeomHandle handle_;
};

} // namespace trelis
