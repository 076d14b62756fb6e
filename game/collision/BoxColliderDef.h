#pragma once

#include "game/collision/ColliderDef.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace trelis {

// A box standing on pos: pos is the centre of its bottom face along its own up axis.
class BoxColliderDef : public ColliderDef {
public:
    // size: full edge lengths, each finite and not negative.
    BoxColliderDef(const math::Vector3& size, const math::Vector3& pos,
                   const math::Quaternion& rot);

    std::unique_ptr<GeomComponent> createGeom(const math::Matrix& parent, EntitySpace* space,
                                              bool flip) const override;
    // A box of the size turned by rot, its mass centred on pos (not lifted).
    void addMass(dMass& total, double density) const override;

    const math::Vector3& size() const { return size_; }
    const math::Vector3& pos() const { return pos_; }
    const math::Quaternion& rot() const { return rot_; }

private:
    math::Vector3 size_;
    math::Vector3 pos_;
    math::Quaternion rot_;
};

} // namespace trelis
