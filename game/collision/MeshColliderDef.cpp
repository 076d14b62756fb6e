/*
 * Turns a placed collision mesh into a triangle geom and a share of the mass. The position and
 * rotation are combined once into the base's frame, which the geoms made here share.
 */
#include "game/collision/MeshColliderDef.h"

#include "game/collision/TriListGeomComponent.h"

namespace trelis {

namespace {

math::Matrix meshFrame(const math::Vector3& pos, const math::Quaternion& rot) {
    math::Matrix frame = math::matrixRotationQuaternion(rot);
    frame.setRow3(3, pos);
    return frame;
}

} // namespace

MeshColliderDef::MeshColliderDef(const CollisionMesh& mesh, const math::Vector3& pos,
                                 const math::Quaternion& rot)
    : ColliderDef(meshFrame(pos, rot)), mesh_(&mesh), pos_(pos), rot_(rot) {}

std::unique_ptr<GeomComponent> MeshColliderDef::createGeom(const math::Matrix& parent,
                                                           EntitySpace* space, bool flip) const {
    auto triList = std::make_unique<TriListGeomComponent>(parent, space, *mesh_, flip);
    // The geom keeps a pointer to this frame, so the frame must outlive it.
    triList->shareLocal(frame());
    return triList;
}

void MeshColliderDef::addMass(dMass& total, double density) const {
    dMass mass;
    dMassSetZero(&mass);
    dMassSetSphere(&mass, density, 1.0);
    // Moved while still separate, so that only this part shifts and not the total gathered so far.
    dMassTranslate(&mass, pos_.x, pos_.y, pos_.z);
    dMassAdd(&total, &mass);
}

} // namespace trelis
