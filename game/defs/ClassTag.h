#pragma once

#include "platform/math/Matrix.h"

#include <string>

namespace trelis {

// A joint point of a static class: its frame in the class's local space (rotation rows 0-2,
// position row 3).
struct ClassTag {
    std::string name;
    math::Matrix matrix;
};

} // namespace trelis
