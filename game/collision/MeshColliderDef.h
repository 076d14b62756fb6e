#pragma once

#include "game/collision/ColliderDef.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace trelis {

class CollisionMesh;

// A collision mesh placed at pos, turned by rot. Its mass is that of a unit sphere at pos,
// whatever the mesh.
class MeshColliderDef : public ColliderDef {
public:
    // mesh: a record of the collision mesh bundle, which outlives the definition.
    MeshColliderDef(const CollisionMesh& mesh, const math::Vector3& pos,
                    const math::Quaternion& rot);

    std::unique_ptr<GeomComponent> createGeom(const math::Matrix& parent, EntitySpace* space,
                                              bool flip) const override;
    void addMass(dMass& total, double density) const override;

    const CollisionMesh& mesh() const { return *mesh_; }
    const math::Vector3& pos() const { return pos_; }
    const math::Quaternion& rot() const { return rot_; }

private:
    const CollisionMesh* mesh_;
    math::Vector3 pos_;
    math::Quaternion rot_;
};

} // namespace trelis
