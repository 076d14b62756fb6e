/*
 * Solves B's placement from the two tags, then derives its winding from the same three flip
 * products.
 */
#include "editor/world/LinkPlacement.h"

namespace trelis {

namespace {

constexpr std::int32_t cullClockwise = 2;
constexpr std::int32_t cullCounterClockwise = 3;

} // namespace

std::optional<LinkPlacement> linkPlacement(const math::Matrix& tagA, const math::Matrix& worldA,
                                           std::int32_t cullModeA, const math::Vector3& flipsA,
                                           const math::Matrix& tagB, const math::Vector3& flipsB) {
    const std::optional<math::Matrix> tagBInverse = math::matrixInverse(tagB);
    if (!tagBInverse) {
        return std::nullopt;
    }
    math::Matrix tagAWorld = tagA * worldA;
    const float products[3] = {flipsA.x * flipsB.x, flipsA.y * flipsB.y, flipsA.z * flipsB.z};
    // Any mode other than 2 counts as counter-clockwise, so the result is 2 or 3 whatever A holds.
    bool clockwise = cullModeA == cullClockwise;
    for (int axis = 0; axis < 3; ++axis) {
        // Row 3, the position, is not scaled, so the tags still meet when axes turn over.
        tagAWorld.setRow3(axis, tagAWorld.row3(axis) * products[axis]);
        // Products (-1, 1, 1) turn 2 into 3; a second negative one turns it back.
        if (products[axis] < 0.0f) {
            clockwise = !clockwise;
        }
    }
    return LinkPlacement{*tagBInverse * tagAWorld,
                         clockwise ? cullClockwise : cullCounterClockwise};
}

} // namespace trelis
