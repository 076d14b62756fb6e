#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector3.h"

namespace testsupport {

// The world matrix of a camera at eye looking at target, y up: rows right, up, forward
// and the position (the camera's view is its inverse).
math::Matrix cameraLookingAt(const math::Vector3& eye, const math::Vector3& target);

} // namespace testsupport
