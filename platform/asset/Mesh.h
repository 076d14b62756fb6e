#pragma once

#include "platform/asset/AttributeRange.h"
#include "platform/gpu/Device.h"
#include "platform/gpu/IndexBuffer.h"
#include "platform/gpu/Ref.h"
#include "platform/gpu/VertexBuffer.h"

#include <cstdint>
#include <vector>

namespace asset {

// A sphere holding every vertex of a mesh: about the centre of their bounding box.
struct BoundingSphere {
    float center[3] = {0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
};

// Room for a mesh's declaration: MAXD3DDECLLENGTH elements and the end marker.
inline constexpr std::uint32_t MAX_FVF_DECL_SIZE = gpu::MAXD3DDECLLENGTH + 1;

struct MeshGeometry;

// A drawable mesh (made by loadMeshFromX): one vertex buffer whose vertices start
// with the position (three floats), then the normal and one texture coordinate set
// when present; one 16-bit index buffer, three indices per face; subsets with an
// attribute table. The vertex buffer carries the layout (its FVF), so a draw from
// it needs no declaration set. Reference counted: Release returns the references left.
class Mesh {
public:
    // A mesh holding the geometry in buffers of the given pools, with one reference.
    static gpu::HRESULT create(gpu::Device* device, const MeshGeometry& geometry,
                               gpu::D3DPOOL vertexPool, gpu::D3DPOOL indexPool,
                               std::uint32_t options, Mesh** mesh);

    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::uint32_t AddRef() { return ++references_; }
    std::uint32_t Release();

    gpu::HRESULT GetDevice(gpu::Device** device);
    std::uint32_t GetNumVertices() const { return vertexCount_; }
    std::uint32_t GetNumFaces() const { return faceCount_; }
    std::uint32_t GetNumBytesPerVertex() const { return stride_; }
    std::uint32_t GetFVF() const { return fvf_; }
    // Found from the positions when the mesh was made.
    const BoundingSphere& bounds() const { return bounds_; }
    // The options the mesh was loaded with.
    std::uint32_t GetOptions() const { return options_; }
    // The vertex layout: the elements and the end marker.
    gpu::HRESULT GetDeclaration(gpu::D3DVERTEXELEMENT9 declaration[MAX_FVF_DECL_SIZE]) const;

    // With a null table: *size becomes the number of entries. With a table: *size
    // gives its room; up to that many entries are copied, in subset order, and
    // *size becomes the number of entries.
    gpu::HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* table, std::uint32_t* size) const;

    // Each adds a reference for the caller.
    gpu::HRESULT GetVertexBuffer(gpu::VertexBuffer** buffer);
    gpu::HRESULT GetIndexBuffer(gpu::IndexBuffer** buffer);

    // The whole buffer, with the buffers' lock flags (D3DLOCK_READONLY to read).
    gpu::HRESULT LockVertexBuffer(std::uint32_t flags, void** data);
    gpu::HRESULT UnlockVertexBuffer();
    gpu::HRESULT LockIndexBuffer(std::uint32_t flags, void** data);
    gpu::HRESULT UnlockIndexBuffer();

private:
    Mesh() = default;
    ~Mesh() = default;

    std::uint32_t references_ = 1;
    gpu::Ref<gpu::Device> device_;
    gpu::Ref<gpu::VertexBuffer> vertices_;
    gpu::Ref<gpu::IndexBuffer> indices_;
    std::vector<D3DXATTRIBUTERANGE> attributes_;
    std::uint32_t vertexCount_ = 0;
    std::uint32_t faceCount_ = 0;
    std::uint32_t stride_ = 0;
    std::uint32_t fvf_ = 0;
    std::uint32_t options_ = 0;
    BoundingSphere bounds_;
};

} // namespace asset
