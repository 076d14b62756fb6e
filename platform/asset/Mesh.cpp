/*
 * Puts a MeshGeometry into one vertex and one index buffer on the device and hands them out by
 * reference count. create makes and fills the vertex buffer, then the index buffer, and builds the
 * Mesh only when all of that succeeded, so the other methods use the device and buffers without a
 * null check. The subset table, counts and bounding sphere are taken from the geometry at that
 * time and do not follow later writes through the lock methods.
 */
#include "platform/asset/Mesh.h"

#include "platform/asset/MeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace asset {

namespace {

template <typename Buffer> gpu::HRESULT fill(Buffer* buffer, const void* data, std::size_t bytes) {
    void* target = nullptr;
    // Offset 0 and size 0 lock the whole buffer, which must hold at least the given bytes.
    const gpu::HRESULT hr = buffer->Lock(0, 0, &target, 0);
    if (gpu::FAILED(hr))
        return hr;
    std::memcpy(target, data, bytes);
    return buffer->Unlock();
}

// The first pass finds the bounding box and its centre, the second the largest squared distance
// from there, so one square root is enough. Vertices (0,0,0), (4,0,0) and (0,2,0) give centre
// (2,1,0) and radius sqrt(5). Without a vertex the sphere stays at the origin with radius 0.
BoundingSphere boundsOf(const MeshGeometry& geometry) {
    BoundingSphere sphere;
    const std::size_t step = geometry.floatsPerVertex();
    const std::vector<float>& v = geometry.vertices;
    if (v.size() < step)
        return sphere;
    float low[3] = {v[0], v[1], v[2]};
    float high[3] = {v[0], v[1], v[2]};
    for (std::size_t i = 0; i + 2 < v.size(); i += step) {
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], v[i + axis]);
            high[axis] = std::max(high[axis], v[i + axis]);
        }
    }
    for (int axis = 0; axis < 3; ++axis)
        sphere.center[axis] = (low[axis] + high[axis]) / 2;
    float farthest = 0.0f;
    for (std::size_t i = 0; i + 2 < v.size(); i += step) {
        const float dx = v[i] - sphere.center[0];
        const float dy = v[i + 1] - sphere.center[1];
        const float dz = v[i + 2] - sphere.center[2];
        farthest = std::max(farthest, dx * dx + dy * dy + dz * dz);
    }
    sphere.radius = std::sqrt(farthest);
    return sphere;
}

} // namespace

gpu::HRESULT Mesh::create(gpu::Device* device, const MeshGeometry& geometry,
                          gpu::D3DPOOL vertexPool, gpu::D3DPOOL indexPool, std::uint32_t options,
                          Mesh** mesh) {
    if (!device || !mesh)
        return gpu::D3DERR_INVALIDCALL;
    *mesh = nullptr;
    gpu::Ref<gpu::Device> owner = gpu::Ref<gpu::Device>::share(device);
    // The flags must name the same parts that floatsPerVertex counts: with normals and texture
    // coordinates 3 + 3 + 2 floats, a stride of 32 bytes.
    const std::uint32_t fvf = gpu::D3DFVF_XYZ | (geometry.hasNormals ? gpu::D3DFVF_NORMAL : 0) |
                              (geometry.hasTexCoords ? gpu::D3DFVF_TEX1 : 0);
    const std::uint32_t stride = geometry.floatsPerVertex() * 4;
    // Each index is cut to 16 bits here, so the caller must limit the vertex count, as
    // loadMeshFromX does.
    std::vector<std::uint16_t> indices(geometry.indices.begin(), geometry.indices.end());

    gpu::Ref<gpu::VertexBuffer> vertexBuffer;
    gpu::Ref<gpu::IndexBuffer> indexBuffer;
    // Each step runs only if the one before it succeeded, so hr ends as the first failure, and
    // *mesh is still null then.
    gpu::HRESULT hr = device->CreateVertexBuffer(geometry.vertexCount() * stride, 0, fvf,
                                                 vertexPool, vertexBuffer.put());
    if (gpu::SUCCEEDED(hr))
        hr = fill(vertexBuffer.get(), geometry.vertices.data(),
                  geometry.vertices.size() * sizeof(float));
    if (gpu::SUCCEEDED(hr))
        hr = device->CreateIndexBuffer(static_cast<std::uint32_t>(indices.size() * 2), 0,
                                       gpu::D3DFMT_INDEX16, indexPool, indexBuffer.put());
    if (gpu::SUCCEEDED(hr))
        hr = fill(indexBuffer.get(), indices.data(), indices.size() * 2);
    if (gpu::FAILED(hr))
        return hr;

    Mesh* made = new Mesh();
    made->device_ = std::move(owner);
    made->vertices_ = std::move(vertexBuffer);
    made->indices_ = std::move(indexBuffer);
    made->attributes_ = geometry.attributes;
    made->vertexCount_ = geometry.vertexCount();
    made->faceCount_ = geometry.faceCount();
    made->stride_ = stride;
    made->fvf_ = fvf;
    made->options_ = options;
    made->bounds_ = boundsOf(geometry);
    *mesh = made;
    return gpu::D3D_OK;
}

std::uint32_t Mesh::Release() {
    // Kept in a local because the members are gone after the delete.
    const std::uint32_t remaining = --references_;
    if (remaining == 0)
        delete this;
    return remaining;
}

gpu::HRESULT Mesh::GetDevice(gpu::Device** device) {
    if (!device)
        return gpu::D3DERR_INVALIDCALL;
    *device = device_.get();
    // This reference is the caller's to release.
    device_->AddRef();
    return gpu::D3D_OK;
}

gpu::HRESULT Mesh::GetDeclaration(gpu::D3DVERTEXELEMENT9 declaration[MAX_FVF_DECL_SIZE]) const {
    if (!declaration)
        return gpu::D3DERR_INVALIDCALL;
    std::vector<gpu::D3DVERTEXELEMENT9> elements;
    if (!gpu::declarationFromFvf(fvf_, elements))
        return gpu::E_FAIL;
    // The length comes from the elements, not from the array, so the caller must have room for
    // MAX_FVF_DECL_SIZE entries.
    std::copy(elements.begin(), elements.end(), declaration);
    return gpu::D3D_OK;
}

gpu::HRESULT Mesh::GetAttributeTable(D3DXATTRIBUTERANGE* table, std::uint32_t* size) const {
    if (!size)
        return gpu::D3DERR_INVALIDCALL;
    // Room for 2 with 5 subsets copies 2 entries and sets *size to 5, which tells the caller that
    // the table was cut short. Empty subsets have no entry, so the count can be below the file's
    // material count.
    const auto count = static_cast<std::uint32_t>(attributes_.size());
    if (table)
        std::copy_n(attributes_.begin(), std::min(*size, count), table);
    *size = count;
    return gpu::D3D_OK;
}

gpu::HRESULT Mesh::GetVertexBuffer(gpu::VertexBuffer** buffer) {
    if (!buffer)
        return gpu::D3DERR_INVALIDCALL;
    *buffer = vertices_.get();
    vertices_->AddRef();
    return gpu::D3D_OK;
}

gpu::HRESULT Mesh::GetIndexBuffer(gpu::IndexBuffer** buffer) {
    if (!buffer)
        return gpu::D3DERR_INVALIDCALL;
    *buffer = indices_.get();
    indices_->AddRef();
    return gpu::D3D_OK;
}

gpu::HRESULT Mesh::LockVertexBuffer(std::uint32_t flags, void** data) {
    return vertices_->Lock(0, 0, data, flags);
}

gpu::HRESULT Mesh::UnlockVertexBuffer() {
    return vertices_->Unlock();
}

gpu::HRESULT Mesh::LockIndexBuffer(std::uint32_t flags, void** data) {
    return indices_->Lock(0, 0, data, flags);
}

gpu::HRESULT Mesh::UnlockIndexBuffer() {
    return indices_->Unlock();
}

} // namespace asset
