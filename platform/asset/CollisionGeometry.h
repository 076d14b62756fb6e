#pragma once

#include "platform/gpu/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace asset {

// Only the triangles of an ".x" file, for collision: the same triangles, in the
// same order, as the drawable mesh of that file (MeshGeometry, loadMeshFromX).
struct CollisionGeometry {
    std::vector<float> positions;      // x, y, z per vertex
    std::vector<std::int32_t> indices; // three per triangle

    std::int32_t vertexCount() const { return static_cast<std::int32_t>(positions.size() / 3); }
    std::int32_t indexCount() const { return static_cast<std::int32_t>(indices.size()); }

    // The result codes of MeshGeometry::readXFile; out is left empty on failure.
    static gpu::HRESULT readXFile(const std::string& path, CollisionGeometry& out);
};

} // namespace asset
