/*
 * Turns an ".x" file into a mesh on the device: the options are split into one pool per buffer,
 * the file is read into a MeshGeometry in memory, and Mesh::create copies that into buffers. The
 * outputs are cleared first and filled on success only.
 */
#include "platform/asset/LoadMesh.h"

#include "platform/asset/AssetResult.h"
#include "platform/asset/MeshGeometry.h"

namespace asset {

namespace {

constexpr std::uint32_t kMaxVertices = 65535;

// False when both placement bits are set; with neither, the default pool is chosen.
bool poolOf(std::uint32_t options, std::uint32_t systemMemory, std::uint32_t managed,
            gpu::D3DPOOL& pool) {
    const bool inSystemMemory = (options & systemMemory) != 0;
    const bool isManaged = (options & managed) != 0;
    pool = inSystemMemory ? gpu::D3DPOOL_SYSTEMMEM
           : isManaged    ? gpu::D3DPOOL_MANAGED
                          : gpu::D3DPOOL_DEFAULT;
    return !(inSystemMemory && isManaged);
}

} // namespace

gpu::HRESULT loadMeshFromX(const char* path, std::uint32_t options, gpu::Device* device,
                           Mesh** mesh, std::uint32_t* materialCount) {
    if (mesh)
        *mesh = nullptr;
    if (materialCount)
        *materialCount = 0;
    gpu::D3DPOOL vertexPool = gpu::D3DPOOL_DEFAULT;
    gpu::D3DPOOL indexPool = gpu::D3DPOOL_DEFAULT;
    // The poolOf calls also fill the two pools, so those are settled only once this whole
    // condition has come out false.
    if (!path || !device || !mesh || (options & ~(D3DXMESH_SYSTEMMEM | D3DXMESH_MANAGED)) ||
        !poolOf(options, D3DXMESH_VB_SYSTEMMEM, D3DXMESH_VB_MANAGED, vertexPool) ||
        !poolOf(options, D3DXMESH_IB_SYSTEMMEM, D3DXMESH_IB_MANAGED, indexPool))
        return gpu::D3DERR_INVALIDCALL;
    MeshGeometry geometry;
    const gpu::HRESULT hr = MeshGeometry::readXFile(path, geometry);
    if (gpu::FAILED(hr))
        return hr;
    // Mesh::create narrows the indices to 16 bits and relies on this limit: 65535 vertices give a
    // highest index of 65534.
    if (geometry.vertexCount() > kMaxVertices)
        return D3DXERR_INVALIDMESH;
    const gpu::HRESULT created =
        Mesh::create(device, geometry, vertexPool, indexPool, options, mesh);
    if (gpu::SUCCEEDED(created) && materialCount)
        *materialCount = geometry.materialCount;
    return created;
}

} // namespace asset
