/*
 * Builds a camera's world matrix row by row; crossing y with forward, then forward with right,
 * makes the axes left-handed.
 */
#include "platform/math/CameraLookingAt.h"

namespace math {

Matrix cameraLookingAt(const Vector3& eye, const Vector3& target) {
    const Vector3 forward = vec3Normalize(target - eye);
    const Vector3 right = vec3Normalize(cross({0, 1, 0}, forward));
    Matrix camera;
    camera.setRow3(0, right);
    camera.setRow3(1, cross(forward, right));
    camera.setRow3(2, forward);
    camera.setRow3(3, eye);
    return camera;
}

} // namespace math
