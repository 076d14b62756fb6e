/*
 * Wraps one ODE ray that is made once, joined to a space and then re-aimed; origin and direction
 * are read back from ODE, so no second copy can drift.
 */
#include "editor/controller/PickRay.h"

#include "game/collision/CollisionBits.h"
#include "resource/OdeRuntime.h"

namespace trelis {

namespace {

dGeomID makeRay() {
    // ODE must be initialised before a geom is created, and this runs in the constructor's
    // initialiser.
    ensureOdeInitialised();
    dGeomID ray = dCreateRay(nullptr, PickRay::length);
    dGeomRaySetClosestHit(ray, 1);
    return ray;
}

} // namespace

PickRay::PickRay() : handle_(makeRay()) {
    handle_.setCategoryBits(collisionBits::pickRayCategory);
    handle_.setCollideBits(collisionBits::pickRayCollide);
}

void PickRay::addToSpace(dSpaceID space) {
    // ODE does not allow adding a geom to a space it is already in.
    if (!dSpaceQuery(space, handle_.geom())) {
        dSpaceAdd(space, handle_.geom());
    }
}

void PickRay::aim(const math::Vector3& origin, const math::Vector3& direction) {
    dGeomRaySet(handle_.geom(), origin.x, origin.y, origin.z, direction.x, direction.y,
                direction.z);
}

math::Vector3 PickRay::origin() const {
    dVector3 start;
    dVector3 dir;
    dGeomRayGet(handle_.geom(), start, dir);
    return {static_cast<float>(start[0]), static_cast<float>(start[1]),
            static_cast<float>(start[2])};
}

math::Vector3 PickRay::direction() const {
    dVector3 start;
    dVector3 dir;
    dGeomRayGet(handle_.geom(), start, dir);
    return {static_cast<float>(dir[0]), static_cast<float>(dir[1]), static_cast<float>(dir[2])};
}

} // namespace trelis
