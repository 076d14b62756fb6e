/*
 * Turns world points into viewport pixels through one combined matrix, made at construction, so
 * later camera changes do not reach it.
 */
#include "editor/snap/ScreenProjection.h"

#include "platform/math/Vector4.h"

namespace trelis {

ScreenProjection::ScreenProjection(const math::Matrix& cameraWorld, const math::Matrix& projection,
                                   float widthPixels, float heightPixels)
    : viewProjection_(math::matrixInverse(cameraWorld).value_or(math::matrixIdentity()) *
                      projection),
      width_(widthPixels), height_(heightPixels) {}

std::optional<ScreenPoint> ScreenProjection::project(const math::Vector3& world) const {
    const math::Vector4 clip =
        math::vec4Transform({world.x, world.y, world.z, 1.0f}, viewProjection_);
    // Depth below 0 is in front of the near plane (left-handed projection, 0..w).
    if (clip.w <= 0.0f || clip.z < 0.0f)
        return std::nullopt;
    // Dividing by w gives -1..1 across the view, and y is negated because pixels count downward: x
    // / w = 0.5 in a view 800 wide gives 1.5 * 0.5 * 800 = 600.
    return ScreenPoint{(clip.x / clip.w + 1.0f) * 0.5f * width_,
                       (1.0f - clip.y / clip.w) * 0.5f * height_};
}

} // namespace trelis
