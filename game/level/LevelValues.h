#pragma once

#include "platform/math/Matrix.h"

#include <algorithm>
#include <array>

namespace trelis {

// A 4x4 world transform, row-major in the row-vector convention: rows 0-2 are
// the x, y and z axes, row 3 the position; element (row, column) is at row * 4 + column.
using LevelMatrix = std::array<float, 16>;

// The per-axis flips of one side of a link.
using LevelFlips = std::array<float, 3>;

inline constexpr LevelMatrix levelIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A level file's flipCull number as a flag: whether the number truncated toward zero is not 0
// (NaN counts as 0).
inline bool levelFlipCull(double number) {
    return number >= 1.0 || number <= -1.0;
}

inline math::Matrix matrixOf(const LevelMatrix& stored) {
    math::Matrix m;
    std::copy(stored.begin(), stored.end(), m.values);
    return m;
}

inline LevelMatrix levelMatrixOf(const math::Matrix& m) {
    LevelMatrix stored;
    std::copy(std::begin(m.values), std::end(m.values), stored.begin());
    return stored;
}

} // namespace trelis
