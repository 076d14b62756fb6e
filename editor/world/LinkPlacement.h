#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <optional>

namespace trelis {

// Where a static B goes when its tag b is joined to tag a of a static A, and how it culls.
struct LinkPlacement {
    // B's new local and world matrix (statics have no parent).
    math::Matrix world;
    // 2 (clockwise) or 3 (counter-clockwise).
    std::int32_t cullMode;
};

// B's placement for the link: inverse(tagB) x (tagA x worldA), where the rows 0-2 of
// tagA x worldA (the tag's axes) are multiplied by the products of the two sides' flips.
// B's winding starts from A's and turns over once per negative product. Nothing when B's tag
// matrix cannot be inverted, as no placement of B then puts its tag on a's.
std::optional<LinkPlacement> linkPlacement(const math::Matrix& tagA, const math::Matrix& worldA,
                                           std::int32_t cullModeA, const math::Vector3& flipsA,
                                           const math::Matrix& tagB, const math::Vector3& flipsB);

} // namespace trelis
