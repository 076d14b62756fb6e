#pragma once

#include <cstdint>

namespace trelis {

// Vertex processing types of a format combination.
enum VertexProcessingType : std::uint32_t {
    SOFTWARE_VP = 0,
    MIXED_VP = 1,
    HARDWARE_VP = 2,
    PURE_HARDWARE_VP = 3,
};

// The CreateDevice behaviour flags of a vertex processing type (0 for an
// unknown one).
std::uint32_t behaviorFlagsOf(std::uint32_t vertexProcessing);

} // namespace trelis
