/*
 * Tests the geoms paired with the pick ray against the mask and keeps a contact only if it beats
 * the depth held, so pairs may arrive in varying order.
 */
#include "editor/controller/PickFilter.h"

#include "game/collision/GeomHandle.h"

#include <ode/collision.h>

namespace trelis {

void PickFilter::onContact(GeomHandle& ray, GeomHandle& other) {
    if (!enabled_ || (other.categoryBits() & mask_) == 0) {
        return;
    }
    dContactGeom contact;
    if (dCollide(ray.geom(), other.geom(), 1, &contact, sizeof(dContactGeom)) < 1) {
        return;
    }
    const auto depth = static_cast<float>(contact.depth);
    // Written negated so that a NaN depth is turned away too.
    if (!(depth < bestDepth_)) {
        return;
    }
    contactPoint_ = {static_cast<float>(contact.pos[0]), static_cast<float>(contact.pos[1]),
                     static_cast<float>(contact.pos[2])};
    contactNormal_ = {static_cast<float>(contact.normal[0]), static_cast<float>(contact.normal[1]),
                      static_cast<float>(contact.normal[2])};
    bestDepth_ = depth;
    hit_ = other.owner();
}

void PickFilter::reset() {
    // Lets the next contact nearer than noDepth win.
    bestDepth_ = noDepth;
    hit_ = nullptr;
}

} // namespace trelis
