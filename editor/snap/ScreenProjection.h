#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector3.h"

#include <optional>

namespace trelis {

// A point of the viewport in pixels: x to the right, y down, (0, 0) at the top left.
struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Where world points show in a viewport of a given pixel size, seen through a camera (its
// world matrix) and its projection.
class ScreenProjection {
public:
    ScreenProjection(const math::Matrix& cameraWorld, const math::Matrix& projection,
                     float widthPixels, float heightPixels);

    // The point's pixel position, or nothing for a point behind the camera's near plane.
    std::optional<ScreenPoint> project(const math::Vector3& world) const;

private:
    math::Matrix viewProjection_;
    float width_;
    float height_;
};

} // namespace trelis
