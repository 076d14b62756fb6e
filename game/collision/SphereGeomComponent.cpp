/*
 * Supplies a sphere geom, made in no space, to the general geom component.
 */
#include "game/collision/SphereGeomComponent.h"

#include "resource/OdeRuntime.h"

namespace trelis {

namespace {

dGeomID createSphere() {
    // Needed here because the geom is created before the base constructor runs.
    ensureOdeInitialised();
    return dCreateSphere(nullptr, 1.0);
}

} // namespace

SphereGeomComponent::SphereGeomComponent(const math::Matrix& parent, EntitySpace* spaceOwner)
    : GeomComponent(createSphere(), nullptr, parent, spaceOwner) {}

void SphereGeomComponent::setRadius(float radius) {
    dGeomSphereSetRadius(handle().geom(), radius);
}

} // namespace trelis
