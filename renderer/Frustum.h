#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector3.h"

#include <array>

namespace trelis {

// The six planes of a view volume, from a row-vector view x projection matrix with Direct3D's
// clip space (-w <= x, y <= w, 0 <= z <= w). Each plane's normal points inwards and has unit
// length, so a sphere lies wholly outside when its centre is farther than its radius behind
// any plane.
class Frustum {
public:
    // The volume of the identity matrix: the clip box itself.
    Frustum() : Frustum(math::Matrix()) {}
    explicit Frustum(const math::Matrix& viewProjection);

    // False only when the sphere lies wholly outside; a degenerate volume holds everything.
    bool mayHold(const math::Vector3& center, float radius) const;

private:
    struct Plane {
        math::Vector3 normal;
        float offset;
    };

    std::array<Plane, 6> planes_;
    std::size_t planeCount_ = 0;
};

} // namespace trelis
