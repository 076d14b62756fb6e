/*
 * Turns a box definition into a geom and a mass. The constructor works out the geom's frame once
 * and createGeom shares it with each geom, while addMass works from the stored size, position and
 * rotation instead.
 */
#include "game/collision/BoxColliderDef.h"

#include "game/collision/BoxGeomComponent.h"
#include "game/collision/OdeRotation.h"

namespace trelis {

namespace {

// Turned by rot, lifted from pos by half the height along its own up axis.
math::Matrix boxFrame(const math::Vector3& size, const math::Vector3& pos,
                      const math::Quaternion& rot) {
    math::Matrix frame = math::matrixRotationQuaternion(rot);
    // Row 1 is the turned up axis: with no rotation, size.y = 2 and pos at the origin, the centre
    // lands at (0, 1, 0).
    frame.setRow3(3, pos + (size.y / 2) * frame.row3(1));
    return frame;
}

} // namespace

BoxColliderDef::BoxColliderDef(const math::Vector3& size, const math::Vector3& pos,
                               const math::Quaternion& rot)
    : ColliderDef(boxFrame(size, pos, rot)), size_(size), pos_(pos), rot_(rot) {}

std::unique_ptr<GeomComponent> BoxColliderDef::createGeom(const math::Matrix& parent,
                                                          EntitySpace* space, bool) const {
    auto box = std::make_unique<BoxGeomComponent>(parent, space);
    box->shareLocal(frame());
    box->setLengths(size_.x, size_.y, size_.z);
    return box;
}

void BoxColliderDef::addMass(dMass& total, double density) const {
    dMass mass;
    dMassSetZero(&mass);
    dMassSetBox(&mass, density, size_.x, size_.y, size_.z);
    dMatrix3 r;
    toOdeRotation(math::matrixRotationQuaternion(rot_), r);
    // Rotation turns the mass about the origin, so it must precede the move to pos_, or the centre
    // would swing away from it.
    dMassRotate(&mass, r);
    dMassTranslate(&mass, pos_.x, pos_.y, pos_.z);
    dMassAdd(&total, &mass);
}

} // namespace trelis
