/*
 * Keeps the view, rotation, eye and culling volume in step with the camera matrix and projection.
 */
#include "renderer/RenderCamera.h"

namespace trelis {

void RenderCamera::setCameraMatrix(const math::Matrix& m) {
    cameraMatrix_ = m;
    rotation_ = m;
    rotation_.setRow3(3, {0.0f, 0.0f, 0.0f});
    if (const auto inverse = math::matrixInverse(m)) {
        view_ = *inverse;
    }
    eye_ = {m(3, 0), m(3, 1), m(3, 2), 1.0f};
    // View comes first, since vectors are rows multiplied from the left.
    frustum_ = Frustum(view_ * projection_);
}

void RenderCamera::setProjection(const math::Matrix& p) {
    projection_ = p;
    frustum_ = Frustum(view_ * projection_);
}

} // namespace trelis
