/*
 * Builds a camera's world matrix from two points, crossing the y axis with the viewing direction.
 */
#include "tests/support/CameraLookingAt.h"

namespace testsupport {

// Needs target off the vertical line through eye.
math::Matrix cameraLookingAt(const math::Vector3& eye, const math::Vector3& target) {
    const math::Vector3 forward = math::vec3Normalize(target - eye);
    const math::Vector3 right = math::vec3Normalize(math::cross({0, 1, 0}, forward));
    math::Matrix camera;
    camera.setRow3(0, right);
    camera.setRow3(1, math::cross(forward, right));
    camera.setRow3(2, forward);
    camera.setRow3(3, eye);
    return camera;
}

} // namespace testsupport
