#pragma once

#include "game/collision/GeomComponent.h"

namespace trelis {

// A box geom centred on its frame, 1 x 1 x 1 until set.
class BoxGeomComponent : public GeomComponent {
public:
    BoxGeomComponent(const math::Matrix& parent, EntitySpace* spaceOwner);

    // Full edge lengths along x, y and z; each finite and not negative.
    void setLengths(float x, float y, float z);
};

} // namespace trelis
