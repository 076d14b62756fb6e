/*
 * Describes a sphere collider once, so that geoms for entities and their mass can be made from it.
 */
#pragma once

#include "game/collision/ColliderDef.h"
#include "platform/math/Vector3.h"

namespace trelis {

// A sphere centred on pos.
class SphereColliderDef : public ColliderDef {
public:
    // radius: finite and not negative.
    SphereColliderDef(float radius, const math::Vector3& pos);

    // flip has no effect, since a mirrored sphere is the same sphere.
    std::unique_ptr<GeomComponent> createGeom(const math::Matrix& parent, EntitySpace* space,
                                              bool flip) const override;
    void addMass(dMass& total, double density) const override;

    float radius() const { return radius_; }
    const math::Vector3& pos() const { return pos_; }

private:
    float radius_;
    // Also the translation in the base's frame; addMass reads it from here.
    math::Vector3 pos_;
};

} // namespace trelis
