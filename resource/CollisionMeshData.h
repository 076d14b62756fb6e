#pragma once

#include <ode/ode.h>

#include <cstdint>
#include <vector>

namespace trelis {

// The immutable contents of a collision mesh: vertex positions (x, y, z
// floats), 32-bit indices (three per triangle) and the ODE tri-list data built
// on those arrays without copying them. A tri-list geom points into this block,
// so whoever makes a geom keeps the block alive (through a shared pointer) for
// as long as the geom exists; see CollisionMesh.
class CollisionMeshData {
public:
    // Takes the arrays and builds the tri-list data on them. Throws
    // std::invalid_argument unless vertices hold whole positions, indices
    // at least one whole triangle, and every index names a vertex.
    CollisionMeshData(std::vector<float> vertices, std::vector<std::int32_t> indices);
    ~CollisionMeshData();
    CollisionMeshData(const CollisionMeshData&) = delete;
    CollisionMeshData& operator=(const CollisionMeshData&) = delete;

    const std::vector<float>& vertices() const noexcept { return vertices_; }
    const std::vector<std::int32_t>& indices() const noexcept { return indices_; }
    std::int32_t vertexCount() const noexcept {
        return static_cast<std::int32_t>(vertices_.size() / 3);
    }
    std::int32_t indexCount() const noexcept { return static_cast<std::int32_t>(indices_.size()); }
    dTriMeshDataID triListData() const noexcept { return triListData_; }

private:
    std::vector<float> vertices_;
    std::vector<std::int32_t> indices_;
    dTriMeshDataID triListData_ = nullptr;
};

} // namespace trelis
