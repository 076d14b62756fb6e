/*
 * Ties an ODE geom to its handle through the geom's user data, and converts between the program's
 * float matrices and ODE's own numbers. ODE holds the only copy of the position and rotation, so
 * the getters and isAt read them back from the geom. The user data is the handle's address, which
 * is why a handle can be neither copied nor moved.
 */
#include "game/collision/GeomHandle.h"

#include "game/collision/OdeRotation.h"

#include <utility>

namespace trelis {

GeomHandle::GeomHandle(dGeomID geom, std::shared_ptr<const void> geomData)
    : geomData_(std::move(geomData)), geom_(geom) {
    dGeomSetData(geom_, this);
}

GeomHandle::~GeomHandle() {
    dGeomDestroy(geom_);
}

// Spaces are geoms to ODE too, but an entity space's user data points to an EntitySpace, so the
// cast would be wrong for them.
GeomHandle* GeomHandle::of(dGeomID geom) {
    return dGeomIsSpace(geom) ? nullptr : static_cast<GeomHandle*>(dGeomGetData(geom));
}

void GeomHandle::setPosition(const math::Vector3& position) {
    dGeomSetPosition(geom_, position.x, position.y, position.z);
}

math::Vector3 GeomHandle::getPosition() const {
    const dReal* p = dGeomGetPosition(geom_);
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

void GeomHandle::setRotation(const math::Matrix& m) {
    dMatrix3 r;
    toOdeRotation(m, r);
    dGeomSetRotation(geom_, r);
}

math::Matrix GeomHandle::getRotation() const {
    return fromOdeRotation(dGeomGetRotation(geom_));
}

// Compares exactly, without a tolerance, so even the smallest move counts. The fourth entry of
// each ODE row is padding and is left out.
bool GeomHandle::isAt(const math::Matrix& m) const {
    const math::Vector3 position = m.row3(3);
    const dReal* p = dGeomGetPosition(geom_);
    if (p[0] != position.x || p[1] != position.y || p[2] != position.z) {
        return false;
    }
    dMatrix3 wanted;
    toOdeRotation(m, wanted);
    const dReal* r = dGeomGetRotation(geom_);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (r[i * 4 + j] != wanted[i * 4 + j]) {
                return false;
            }
        }
    }
    return true;
}

void GeomHandle::setCategoryBits(std::uint32_t bits) {
    dGeomSetCategoryBits(geom_, bits);
}

void GeomHandle::setCollideBits(std::uint32_t bits) {
    dGeomSetCollideBits(geom_, bits);
}

std::uint32_t GeomHandle::categoryBits() const {
    return static_cast<std::uint32_t>(dGeomGetCategoryBits(geom_));
}

std::uint32_t GeomHandle::collideBits() const {
    return static_cast<std::uint32_t>(dGeomGetCollideBits(geom_));
}

} // namespace trelis
