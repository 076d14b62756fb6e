#pragma once

#include "platform/math/Matrix.h"

#include <string>

namespace trelis {

// An attachment frame of a car: on the body, where a wheel is attached; on a wheel, the
// frame that meets it. Same convention as a class tag.
struct CarTag {
    std::string name;
    math::Matrix matrix;
};

} // namespace trelis
