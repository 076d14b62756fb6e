/*
 * Makes a sphere geom and a solid sphere's mass from the same radius and position. The geom gets
 * its position through the shared frame, the mass by an explicit translation.
 */
#include "game/collision/SphereColliderDef.h"

#include "game/collision/SphereGeomComponent.h"

namespace trelis {

SphereColliderDef::SphereColliderDef(float radius, const math::Vector3& pos)
    : ColliderDef(math::matrixTranslation(pos.x, pos.y, pos.z)), radius_(radius), pos_(pos) {}

std::unique_ptr<GeomComponent> SphereColliderDef::createGeom(const math::Matrix& parent,
                                                             EntitySpace* space, bool) const {
    auto sphere = std::make_unique<SphereGeomComponent>(parent, space);
    sphere->shareLocal(frame());
    sphere->setRadius(radius_);
    return sphere;
}

void SphereColliderDef::addMass(dMass& total, double density) const {
    dMass mass;
    dMassSetZero(&mass);
    dMassSetSphere(&mass, density, radius_);
    // The mass starts centred on the origin; it has to be moved before it is added, or the total
    // would move too.
    dMassTranslate(&mass, pos_.x, pos_.y, pos_.z);
    dMassAdd(&total, &mass);
}

} // namespace trelis
