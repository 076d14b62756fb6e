#pragma once

#include <cstdint>

namespace asset {

// One subset of a mesh: its attribute id and its face and vertex ranges.
struct D3DXATTRIBUTERANGE {
    std::uint32_t AttribId = 0;
    std::uint32_t FaceStart = 0;
    std::uint32_t FaceCount = 0;
    std::uint32_t VertexStart = 0;
    std::uint32_t VertexCount = 0;
    bool operator==(const D3DXATTRIBUTERANGE&) const = default;
};

} // namespace asset
