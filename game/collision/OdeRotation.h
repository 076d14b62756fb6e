#pragma once

#include "platform/math/Matrix.h"

#include <ode/common.h>

namespace trelis {

// ODE keeps rotations for column vectors: the rotation rows 0-2 of a row-vector matrix
// become ODE's columns, R[i][j] = m(j, i), with R[i][3] = 0.
void toOdeRotation(const math::Matrix& m, dMatrix3 r);

// The inverse mapping, as a 4x4 matrix with zero position and m33 = 1.
math::Matrix fromOdeRotation(const dReal* r);

} // namespace trelis
