#include "game/collision/MeshColliderDef.h"

#include "game/collision/TriListGeomComponent.h"

namespace trelis {

MeshColliderDef::MeshColliderDef(const CollisionMesh& mesh, const math::Vector3& pos,
                                 const math::Quaternion& rot)
    : mesh_(&mesh), pos_(pos), rot_(rot) {}

math::Matrix MeshColliderDef::frame() const {
    math::Matrix frame = math::matrixRotationQuaternion(rot_);
    frame.setRow3(3, pos_);
    return frame;
}

std::unique_ptr<GeomComponent> MeshColliderDef::createGeom(const math::Matrix& parent,
                                                           EntitySpace* space, bool flip) const {
    auto triList = std::make_unique<TriListGeomComponent>(parent, space, *mesh_, flip);
    triList->setLocal(frame());
    return triList;
}

void MeshColliderDef::addMass(dMass& total, double density) const {
    dMass mass;
    dMassSetZero(&mass);
    dMassSetSphere(&mass, density, 1.0);
    dMassTranslate(&mass, pos_.x, pos_.y, pos_.z);
    dMassAdd(&total, &mass);
}

} // namespace trelis
