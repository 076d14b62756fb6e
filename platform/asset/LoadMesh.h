#pragma once

#include "platform/asset/Mesh.h"
#include "platform/gpu/Device.h"

#include <cstdint>

namespace asset {

// Mesh options: where the vertex and the index buffer live.
inline constexpr std::uint32_t D3DXMESH_VB_SYSTEMMEM = 0x010u;
inline constexpr std::uint32_t D3DXMESH_VB_MANAGED = 0x020u;
inline constexpr std::uint32_t D3DXMESH_IB_SYSTEMMEM = 0x100u;
inline constexpr std::uint32_t D3DXMESH_IB_MANAGED = 0x200u;
inline constexpr std::uint32_t D3DXMESH_SYSTEMMEM = D3DXMESH_VB_SYSTEMMEM | D3DXMESH_IB_SYSTEMMEM;
inline constexpr std::uint32_t D3DXMESH_MANAGED = D3DXMESH_VB_MANAGED | D3DXMESH_IB_MANAGED;

// Loads an ".x" file (text or binary) into one mesh on the device:
// frame transforms baked into the vertices, the file's winding and texture
// coordinates, subset i the faces of material i (MeshGeometry). A buffer without
// a pool option lives in the default pool. When materialCount is not null it
// receives the number of materials in the file. On success *mesh holds the mesh
// with one reference.
// Results: D3DERR_INVALIDCALL for a null device or mesh output or other options;
// D3DERR_NOTFOUND when the file cannot be opened; D3DXERR_INVALIDDATA when it
// is not a readable ".x" file; D3DXERR_LOADEDMESHHASNODATA when it holds no
// triangle; D3DXERR_INVALIDMESH when it has more than 65535 vertices (more than
// 16-bit indices reach); the device's code when a buffer cannot be made.
gpu::HRESULT loadMeshFromX(const char* path, std::uint32_t options, gpu::Device* device,
                           Mesh** mesh, std::uint32_t* materialCount = nullptr);

} // namespace asset
