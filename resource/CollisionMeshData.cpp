/*
 * Checks mesh arrays and builds ODE tri-list data over them. The constructor moves the arrays into
 * the members before handing ODE their addresses; ODE keeps reading that memory, so neither vector
 * may change while the data exists.
 */
#include "resource/CollisionMeshData.h"

#include "resource/OdeRuntime.h"

#include <limits>
#include <stdexcept>

namespace trelis {

namespace {

constexpr int vertexStride = 3 * sizeof(float);
constexpr int indexStride = sizeof(std::int32_t);
// ODE takes strides in bytes; three 4-byte indices put triangles 12 bytes apart.
constexpr int triangleStride = 3 * indexStride;

void checkArrays(const std::vector<float>& vertices, const std::vector<std::int32_t>& indices) {
    constexpr auto countLimit = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    if (vertices.size() % 3 != 0 || indices.size() % 3 != 0 || vertices.size() / 3 > countLimit ||
        indices.size() > countLimit) {
        throw std::invalid_argument(
            "collision mesh arrays do not hold whole vertices and triangles");
    }
    if (indices.empty()) {
        // ODE's tri-list collider cannot be built on no triangles.
        throw std::invalid_argument("collision mesh has no triangles");
    }
    // With 12 floats there are 4 vertices: indices 0 to 3 pass, while -1 and 4 throw, as ODE would
    // read outside the array.
    const auto vertexCount = static_cast<std::int64_t>(vertices.size() / 3);
    for (const std::int32_t index : indices) {
        if (index < 0 || index >= vertexCount) {
            throw std::invalid_argument("collision mesh index names no vertex");
        }
    }
}

} // namespace

CollisionMeshData::CollisionMeshData(std::vector<float> vertices, std::vector<std::int32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
    // Checked before ODE data is created: a constructor that throws never runs its destructor, so
    // data made earlier would leak.
    checkArrays(vertices_, indices_);
    ensureOdeInitialised();
    triListData_ = dGeomTriMeshDataCreate();
    dGeomTriMeshDataBuildSingle(triListData_, vertices_.data(), vertexStride, vertexCount(),
                                indices_.data(), indexCount(), triangleStride);
}

CollisionMeshData::~CollisionMeshData() {
    // Runs before the vectors are destroyed, so the data never outlives the arrays it points into.
    dGeomTriMeshDataDestroy(triListData_);
}

} // namespace trelis
