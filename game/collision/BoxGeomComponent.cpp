/*
 * Creates an ODE box geom for the base component and resizes it through the base's handle.
 */
#include "game/collision/BoxGeomComponent.h"

#include "resource/OdeRuntime.h"

namespace trelis {

namespace {

dGeomID createBox() {
    // ODE must be initialised before it makes a geom, and this helper runs ahead of the base
    // constructor's body.
    ensureOdeInitialised();
    return dCreateBox(nullptr, 1.0, 1.0, 1.0);
}

} // namespace

BoxGeomComponent::BoxGeomComponent(const math::Matrix& parent, EntitySpace* spaceOwner)
    : GeomComponent(createBox(), nullptr, parent, spaceOwner) {}

void BoxGeomComponent::setLengths(float x, float y, float z) {
    dGeomBoxSetLengths(handle().geom(), x, y, z);
}

} // namespace trelis
