#pragma once

#include "resource/CollisionMeshData.h"

#include <cstdint>
#include <memory>

namespace trelis {

// A collision mesh record of the CollisionMeshBundle: positions, 32-bit
// indices and the ODE tri-list data over them. The record's address stays the
// same for the bundle's life; a reload swaps in new contents. Whoever makes a
// tri-list geom from the record keeps the contents() it was made from (a shared
// pointer) for as long as the geom exists, so a reload never frees data a geom
// still points into: the old contents go when the last holder lets go. A geom
// shows the new shape once it is made again.
class CollisionMesh {
public:
    // Built empty: no arrays, no tri-list data.
    CollisionMesh() = default;
    CollisionMesh(const CollisionMesh&) = delete;
    CollisionMesh& operator=(const CollisionMesh&) = delete;

    // Replaces the contents (null empties the record).
    void assign(std::shared_ptr<const CollisionMeshData> contents) noexcept;
    const std::shared_ptr<const CollisionMeshData>& contents() const noexcept { return contents_; }

    // Null, null, 0, 0 and null while the record is empty.
    const float* vertices() const noexcept;
    const std::int32_t* indices() const noexcept;
    std::int32_t vertexCount() const noexcept;
    std::int32_t indexCount() const noexcept;
    dTriMeshDataID triListData() const noexcept;

private:
    std::shared_ptr<const CollisionMeshData> contents_;
};

} // namespace trelis
