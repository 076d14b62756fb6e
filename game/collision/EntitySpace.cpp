/*
 * Wraps an ODE simple space whose geom side carries the bits for the whole entity.
 */
#include "game/collision/EntitySpace.h"

#include "resource/OdeRuntime.h"

namespace trelis {

EntitySpace::EntitySpace() {
    ensureOdeInitialised();
    space_ = dSimpleSpaceCreate(nullptr);
    // With cleanup off, destroying the space only releases the geoms inside, which their handles
    // destroy.
    dSpaceSetCleanup(space_, 0);
    dGeomSetData(geom(), this);
}

EntitySpace::~EntitySpace() {
    dSpaceDestroy(space_);
}

void EntitySpace::setCategoryBits(std::uint32_t bits) {
    dGeomSetCategoryBits(geom(), bits);
}

void EntitySpace::setCollideBits(std::uint32_t bits) {
    dGeomSetCollideBits(geom(), bits);
}

} // namespace trelis
