#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector3.h"

namespace math {

// The world matrix of a camera at eye looking at target, y up: rows right, up, forward
// and the position (the camera's view is its inverse).
Matrix cameraLookingAt(const Vector3& eye, const Vector3& target);

} // namespace math
