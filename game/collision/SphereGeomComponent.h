#pragma once

#include "game/collision/GeomComponent.h"

namespace trelis {

// A sphere geom, radius 1 until set.
class SphereGeomComponent : public GeomComponent {
public:
    SphereGeomComponent(const math::Matrix& parent, EntitySpace* spaceOwner);

    // radius must be finite and not negative.
    void setRadius(float radius);
};

} // namespace trelis
