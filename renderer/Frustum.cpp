/*
 * Turns a view x projection matrix into inward-facing planes and tests spheres against them. The
 * constructor keeps only usable planes, packed at the front of the array, and the test reads just
 * those.
 */
#include "renderer/Frustum.h"

#include <cmath>

namespace trelis {

Frustum::Frustum(const math::Matrix& m) {
    // Clip coordinate c = v x m, so c.x is v dotted with column 0, and so on.
    const auto column = [&m](int c) {
        return std::array<float, 4>{m(0, c), m(1, c), m(2, c), m(3, c)};
    };
    const std::array<float, 4> x = column(0);
    const std::array<float, 4> y = column(1);
    const std::array<float, 4> z = column(2);
    const std::array<float, 4> w = column(3);
    // From -w <= x follows w + x >= 0, so column 3 plus column 0 is the left plane; 0 <= z needs
    // column 2 alone.
    const std::array<std::array<float, 4>, 6> sides{{
        {w[0] + x[0], w[1] + x[1], w[2] + x[2], w[3] + x[3]},
        {w[0] - x[0], w[1] - x[1], w[2] - x[2], w[3] - x[3]},
        {w[0] + y[0], w[1] + y[1], w[2] + y[2], w[3] + y[3]},
        {w[0] - y[0], w[1] - y[1], w[2] - y[2], w[3] - y[3]},
        z,
        {w[0] - z[0], w[1] - z[1], w[2] - z[2], w[3] - z[3]},
    }};
    for (const std::array<float, 4>& side : sides) {
        const float length = std::sqrt(side[0] * side[0] + side[1] * side[1] + side[2] * side[2]);
        // A plane without a direction (a degenerate projection) bounds nothing.
        if (!(length > 0.0f) || !std::isfinite(length)) {
            continue;
        }
        // The offset is divided too, so that dot + offset is a true distance.
        planes_[planeCount_++] = {{side[0] / length, side[1] / length, side[2] / length},
                                  side[3] / length};
    }
}

bool Frustum::mayHold(const math::Vector3& center, float radius) const {
    for (std::size_t i = 0; i < planeCount_; ++i) {
        const Plane& plane = planes_[i];
        // With the identity's plane (1, 0, 0, 1), a centre at x = -3 gives -2: radius 1 is
        // outside, radius 2 touches and stays.
        if (math::dot(plane.normal, center) + plane.offset < -radius) {
            return false;
        }
    }
    return true;
}

} // namespace trelis
