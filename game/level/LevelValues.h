#pragma once

#include <array>

namespace trelis {

// A 4x4 world transform, row-major in the row-vector convention: rows 0-2 are
// the x, y and z axes, row 3 the position; element (row, column) is at row * 4 + column.
using LevelMatrix = std::array<float, 16>;

// The per-axis flips of one side of a link.
using LevelFlips = std::array<float, 3>;

} // namespace trelis
