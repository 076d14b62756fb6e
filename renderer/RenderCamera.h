#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector4.h"
#include "renderer/Frustum.h"

namespace trelis {

// The camera every effect sees through the render context's global parameters:
// its world transform (the camera matrix), the view matrix (its inverse), the
// projection and the eye position. Everything starts as the identity and the eye
// at (0, 0, 0, 1). The fields keep their addresses: the parameters point at them. The view
// volume (view x projection) follows every change, for culling what lies outside it.
class RenderCamera {
public:
    // camera matrix = m; rotation = m without its translation; view = the inverse of
    // m (kept as it was when m is singular); eye = (m's translation row, 1).
    void setCameraMatrix(const math::Matrix& m);
    void setProjection(const math::Matrix& p);

    const math::Matrix& cameraMatrix() const noexcept { return cameraMatrix_; }
    const math::Matrix& projection() const noexcept { return projection_; }
    const math::Matrix& view() const noexcept { return view_; }
    const math::Matrix& rotation() const noexcept { return rotation_; }
    const math::Vector4& eye() const noexcept { return eye_; }
    const Frustum& frustum() const noexcept { return frustum_; }

private:
    math::Matrix cameraMatrix_;
    math::Matrix projection_;
    math::Matrix view_;
    math::Matrix rotation_;
    math::Vector4 eye_{0.0f, 0.0f, 0.0f, 1.0f};
    Frustum frustum_;
};

} // namespace trelis
