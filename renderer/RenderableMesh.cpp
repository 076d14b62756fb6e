/*
 * Resolves one subset of a mesh to a range of faces and vertices, then draws that range through
 * the current device. The constructor reads range and stride once, while render fetches the
 * buffers from the proxy's mesh on each call, so the proxy must outlive this object and still hold
 * a mesh whenever the range is not empty.
 */
#include "renderer/RenderableMesh.h"

#include "engine/console/EDXError.h"
#include "engine/records/CurrentDevice.h"
#include "platform/gpu/Device.h"
#include "platform/gpu/Ref.h"

#include <vector>

namespace trelis {

RenderableMesh::RenderableMesh(std::int32_t subset, ResourceProxy<asset::Mesh>* mesh)
    : subset_(subset), mesh_(mesh) {
    asset::Mesh* const loaded = mesh_->object;
    if (!loaded) {
        return;
    }
    std::uint32_t entries = 0;
    // The first call, given no table, only asks for the entry count; the second fills a table of
    // that size.
    loaded->GetAttributeTable(nullptr, &entries);
    if (entries > 0) {
        std::vector<asset::D3DXATTRIBUTERANGE> table(entries);
        loaded->GetAttributeTable(table.data(), &entries);
        for (const asset::D3DXATTRIBUTERANGE& entry : table) {
            // Widened to 64 bits so that a negative subset matches nothing; compared as unsigned,
            // -1 would equal id 4294967295.
            if (static_cast<std::int64_t>(entry.AttribId) == subset_) {
                range_ = entry;
                break;
            }
        }
    } else {
        range_ = {0, 0, loaded->GetNumFaces(), 0, loaded->GetNumVertices()};
    }
    vertexStride_ = loaded->GetNumBytesPerVertex();
}

Renderable::DrawGroup RenderableMesh::drawGroup() const {
    return {params().firstTexture(), mesh_};
}

void RenderableMesh::render(const RenderContext&, EffectSlot&) {
    // Must come before the use of mesh_->object, which may be null when the range is empty.
    if (range_.FaceCount == 0) {
        return;
    }
    asset::Mesh* const mesh = mesh_->object;
    gpu::Device* const device = currentDevice();
    // The references the two Get calls add are given back however the draw ends.
    gpu::Ref<gpu::IndexBuffer> indices;
    gpu::Ref<gpu::VertexBuffer> vertices;
    gpu::HRESULT result = mesh->GetIndexBuffer(indices.put());
    if (gpu::FAILED(result)) {
        throwDXError(result, "failed to get IB of mesh");
    }
    result = mesh->GetVertexBuffer(vertices.put());
    if (gpu::FAILED(result)) {
        throwDXError(result, "failed to get VB of mesh");
    }
    result = device->SetIndices(indices.get());
    if (gpu::FAILED(result)) {
        throwDXError(result, "failed to set IB");
    }
    result = device->SetStreamSource(0, vertices.get(), 0, vertexStride_);
    if (gpu::FAILED(result)) {
        throwDXError(result, "failed to set VB");
    }
    // Three indices a triangle: FaceStart 10 and FaceCount 4 read 12 indices from index 30 on.
    result =
        device->DrawIndexedPrimitive(gpu::D3DPT_TRIANGLELIST, 0, range_.VertexStart,
                                     range_.VertexCount, 3 * range_.FaceStart, range_.FaceCount);
    if (gpu::FAILED(result)) {
        throwDXError(result, "failed to DIP");
    }
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetIndices(nullptr);
    vertices.reset();
    indices.reset();
}

} // namespace trelis
