/*
 * Forwards a record's reads to its shared contents, giving null or 0 while it has none. Assigning
 * replaces only this record's reference, so raw pointers read earlier stay usable only while
 * another holder keeps the old contents.
 */
#include "resource/CollisionMesh.h"

#include <utility>

namespace trelis {

void CollisionMesh::assign(std::shared_ptr<const CollisionMeshData> contents) noexcept {
    contents_ = std::move(contents);
}

const float* CollisionMesh::vertices() const noexcept {
    return contents_ ? contents_->vertices().data() : nullptr;
}

const std::int32_t* CollisionMesh::indices() const noexcept {
    return contents_ ? contents_->indices().data() : nullptr;
}

std::int32_t CollisionMesh::vertexCount() const noexcept {
    return contents_ ? contents_->vertexCount() : 0;
}

std::int32_t CollisionMesh::indexCount() const noexcept {
    return contents_ ? contents_->indexCount() : 0;
}

dTriMeshDataID CollisionMesh::triListData() const noexcept {
    return contents_ ? contents_->triListData() : nullptr;
}

} // namespace trelis
