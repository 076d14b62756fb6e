/*
 * Reduces a mesh file to positions and indices by loading the drawable mesh and dropping its other
 * vertex data.
 */
#include "platform/asset/CollisionGeometry.h"

#include "platform/asset/MeshGeometry.h"

namespace asset {

gpu::HRESULT CollisionGeometry::readXFile(const std::string& path, CollisionGeometry& out) {
    out = CollisionGeometry();
    MeshGeometry mesh;
    const gpu::HRESULT hr = MeshGeometry::readXFile(path, mesh);
    if (gpu::FAILED(hr))
        return hr;
    const std::uint32_t stride = mesh.floatsPerVertex();
    out.positions.reserve(std::size_t{mesh.vertexCount()} * 3);
    for (std::size_t v = 0; v < mesh.vertexCount(); ++v) {
        // The position is the first three floats of a vertex: with a stride of 8, vertex 2 starts
        // at float 16.
        const float* p = mesh.vertices.data() + v * stride;
        out.positions.insert(out.positions.end(), p, p + 3);
    }
    out.indices.assign(mesh.indices.begin(), mesh.indices.end());
    return gpu::D3D_OK;
}

} // namespace asset
