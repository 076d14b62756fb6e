/*
 * Loads ".x" files into meshes on a recording device and checks the layout, the contents and the
 * memory pools of the buffers, then the codes for input that must be refused. Expected contents
 * come from reading the same file straight into a MeshGeometry, so the tests compare the mesh with
 * the reader's result. The inherited fixture counts live objects after each test, so every mesh
 * and buffer reference taken here has to be given back.
 */
#include "platform/asset/LoadMesh.h"

#include "platform/asset/AssetResult.h"
#include "platform/asset/MeshGeometry.h"

#include "RecordingDeviceTest.h"

#include <cstring>
#include <fstream>

namespace asset {
namespace {

class MeshTest : public RecordingDeviceTest {};

TEST_F(MeshTest, HoldsTheGeometryInBuffersWithAnAttributeTable) {
    Mesh* mesh = nullptr;
    std::uint32_t materials = 0;
    ASSERT_EQ(loadMeshFromX(fixture("two_materials.x").c_str(), D3DXMESH_MANAGED, device_.get(),
                            &mesh, &materials),
              gpu::D3D_OK);
    // A second, independent read of the file supplies the expected vertices, indices and attribute
    // ranges.
    MeshGeometry geometry;
    ASSERT_EQ(MeshGeometry::readXFile(fixture("two_materials.x"), geometry), gpu::D3D_OK);
    EXPECT_EQ(materials, 2u);
    EXPECT_EQ(mesh->GetNumVertices(), geometry.vertexCount());
    EXPECT_EQ(mesh->GetNumFaces(), 3u);
    // Three floats of position, three of normal and two of texture coordinates: 12 + 12 + 8 = 32
    // bytes, which puts the texture coordinates at offset 24.
    EXPECT_EQ(mesh->GetNumBytesPerVertex(), 32u);
    EXPECT_EQ(mesh->GetFVF(), gpu::D3DFVF_XYZ | gpu::D3DFVF_NORMAL | gpu::D3DFVF_TEX1);
    gpu::D3DVERTEXELEMENT9 declaration[MAX_FVF_DECL_SIZE];
    ASSERT_EQ(mesh->GetDeclaration(declaration), gpu::D3D_OK);
    EXPECT_EQ(declaration[0].Usage, gpu::D3DDECLUSAGE_POSITION);
    EXPECT_EQ(declaration[1].Usage, gpu::D3DDECLUSAGE_NORMAL);
    EXPECT_EQ(declaration[2].Usage, gpu::D3DDECLUSAGE_TEXCOORD);
    EXPECT_EQ(declaration[2].Offset, 24u);
    EXPECT_EQ(declaration[3], gpu::D3DDECL_END());

    // The size first, then the table.
    std::uint32_t count = 0;
    ASSERT_EQ(mesh->GetAttributeTable(nullptr, &count), gpu::D3D_OK);
    // Has to stop the test on a mismatch, since the next call fills an array of exactly two
    // entries.
    ASSERT_EQ(count, 2u);
    D3DXATTRIBUTERANGE table[2];
    ASSERT_EQ(mesh->GetAttributeTable(table, &count), gpu::D3D_OK);
    EXPECT_EQ(table[0], geometry.attributes[0]);
    EXPECT_EQ(table[1], geometry.attributes[1]);

    // Managed 16-bit index buffer and managed vertex buffer carrying the layout.
    gpu::Ref<gpu::IndexBuffer> indices;
    gpu::Ref<gpu::VertexBuffer> vertices;
    ASSERT_EQ(mesh->GetIndexBuffer(indices.put()), gpu::D3D_OK);
    ASSERT_EQ(mesh->GetVertexBuffer(vertices.put()), gpu::D3D_OK);
    gpu::D3DINDEXBUFFER_DESC indexDesc;
    gpu::D3DVERTEXBUFFER_DESC vertexDesc;
    ASSERT_EQ(indices->GetDesc(&indexDesc), gpu::D3D_OK);
    ASSERT_EQ(vertices->GetDesc(&vertexDesc), gpu::D3D_OK);
    EXPECT_EQ(indexDesc.Format, gpu::D3DFMT_INDEX16);
    // Three faces of three indices at two bytes each, 18 bytes.
    EXPECT_EQ(indexDesc.Size, 3u * 3u * 2u);
    EXPECT_EQ(indexDesc.Pool, gpu::D3DPOOL_MANAGED);
    EXPECT_EQ(vertexDesc.Pool, gpu::D3DPOOL_MANAGED);
    EXPECT_EQ(vertexDesc.FVF, mesh->GetFVF());
    EXPECT_EQ(vertexDesc.Size, geometry.vertexCount() * 32u);

    // Read back through the locks: the file's vertices and 16-bit indices.
    void* data = nullptr;
    ASSERT_EQ(mesh->LockVertexBuffer(gpu::D3DLOCK_READONLY, &data), gpu::D3D_OK);
    EXPECT_EQ(std::memcmp(data, geometry.vertices.data(), vertexDesc.Size), 0);
    ASSERT_EQ(mesh->UnlockVertexBuffer(), gpu::D3D_OK);
    ASSERT_EQ(mesh->LockIndexBuffer(gpu::D3DLOCK_READONLY, &data), gpu::D3D_OK);
    const auto* index = static_cast<const std::uint16_t*>(data);
    // Widens the nine 16-bit indices to 32 bits, the type the geometry keeps them in, so the two
    // lists can be compared.
    EXPECT_EQ(std::vector<std::uint32_t>(index, index + 9), geometry.indices);
    ASSERT_EQ(mesh->UnlockIndexBuffer(), gpu::D3D_OK);

    // A result of 2 shows that the mesh had a single reference until now: fetching its buffers and
    // locking them left its own count alone.
    EXPECT_EQ(mesh->AddRef(), 2u);
    EXPECT_EQ(mesh->Release(), 1u);
    EXPECT_EQ(mesh->Release(), 0u);
    // The mesh is released first on purpose. The buffers must survive it through the references
    // fetched above, and a count of 0 here shows that the mesh gave up its own.
    EXPECT_EQ(indices.reset(), 0u) << "the caller's reference was the last";
    EXPECT_EQ(vertices.reset(), 0u);
}

TEST_F(MeshTest, PutsTheBuffersInThePoolsTheOptionsName) {
    struct Case {
        std::uint32_t options;
        gpu::D3DPOOL vertexPool;
        gpu::D3DPOOL indexPool;
    };
    // Covers one option for both buffers, a separate option for each, and no option at all, which
    // means the default pool.
    for (const Case c : {Case{D3DXMESH_SYSTEMMEM, gpu::D3DPOOL_SYSTEMMEM, gpu::D3DPOOL_SYSTEMMEM},
                         Case{D3DXMESH_VB_MANAGED | D3DXMESH_IB_SYSTEMMEM, gpu::D3DPOOL_MANAGED,
                              gpu::D3DPOOL_SYSTEMMEM},
                         Case{0, gpu::D3DPOOL_DEFAULT, gpu::D3DPOOL_DEFAULT}}) {
        Mesh* mesh = nullptr;
        ASSERT_EQ(
            loadMeshFromX(fixture("positions_only.x").c_str(), c.options, device_.get(), &mesh),
            gpu::D3D_OK);
        EXPECT_EQ(mesh->GetOptions(), c.options);
        EXPECT_EQ(mesh->GetNumBytesPerVertex(), 12u);
        gpu::Ref<gpu::IndexBuffer> indices;
        gpu::Ref<gpu::VertexBuffer> vertices;
        ASSERT_EQ(mesh->GetIndexBuffer(indices.put()), gpu::D3D_OK);
        ASSERT_EQ(mesh->GetVertexBuffer(vertices.put()), gpu::D3D_OK);
        gpu::D3DINDEXBUFFER_DESC indexDesc;
        gpu::D3DVERTEXBUFFER_DESC vertexDesc;
        indices->GetDesc(&indexDesc);
        vertices->GetDesc(&vertexDesc);
        EXPECT_EQ(vertexDesc.Pool, c.vertexPool) << c.options;
        EXPECT_EQ(indexDesc.Pool, c.indexPool) << c.options;
        // The buffer references end with each pass of the loop, but the mesh is a plain pointer
        // and would be counted as a leak without this call.
        mesh->Release();
    }
}

TEST_F(MeshTest, FailsWithACodeAndNoMesh) {
    // 65536 separate vertices: one more than 16-bit indices reach.
    const std::string large = std::string(TAMBLO_TEST_OUTPUT_DIR) + "/too_many_vertices.x";
    {
        // No vertex is shared, so 21846 triangles write 65538 vertices and need indices up to
        // 65537, beyond the 65535 that 16 bits hold. One triangle fewer gives 65535 vertices,
        // whose indices would still fit.
        constexpr int kTriangles = 21846;
        // The enclosing block destroys the stream, so the file is flushed and closed before the
        // loader opens it.
        std::ofstream file(large);
        file << "xof 0303txt 0032\nMesh Large {\n" << 3 * kTriangles << ";\n";
        // x is the vertex number, so no two vertices coincide, and the middle one of each three is
        // raised to y = 1 so that no triangle is flat. The last entry of a list ends in a
        // semicolon instead of a comma.
        for (int v = 0; v < 3 * kTriangles; ++v)
            file << v << ".0;" << (v % 3 == 1 ? 1 : 0) << ".0;0.0;"
                 << (v + 1 < 3 * kTriangles ? ",\n" : ";\n");
        file << kTriangles << ";\n";
        for (int t = 0; t < kTriangles; ++t)
            file << "3;" << 3 * t << "," << 3 * t + 1 << "," << 3 * t + 2 << ";"
                 << (t + 1 < kTriangles ? ",\n" : ";\n");
        file << "}\n";
    }
    struct Case {
        std::string path;
        std::uint32_t options;
        gpu::HRESULT expected;
    };
    // The failures come from different stages: finding the file, parsing it, fitting a readable
    // mesh into 16-bit indices, and checking the options. The first options case names two pools
    // for the same vertex buffer.
    const Case cases[] = {
        {fixture("no_such_mesh.x"), D3DXMESH_MANAGED, gpu::D3DERR_NOTFOUND},
        {fixture("truncated.x"), D3DXMESH_MANAGED, D3DXERR_INVALIDDATA},
        {fixture("not_an_x_file.x"), D3DXMESH_MANAGED, D3DXERR_INVALIDDATA},
        {large, D3DXMESH_MANAGED, D3DXERR_INVALIDMESH},
        {fixture("positions_only.x"), D3DXMESH_VB_MANAGED | D3DXMESH_VB_SYSTEMMEM,
         gpu::D3DERR_INVALIDCALL},
        {fixture("positions_only.x"), 0x001 /* 32-bit indices */, gpu::D3DERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        Mesh* mesh = nullptr;
        EXPECT_EQ(loadMeshFromX(c.path.c_str(), c.options, device_.get(), &mesh), c.expected)
            << c.path;
        EXPECT_EQ(mesh, nullptr);
    }
    // Checked here as well as at the end of the test, so a leak from these cases is told apart
    // from one caused by the failing buffer creation below.
    EXPECT_EQ(backend_.objects().liveCount("VertexBuffer"), 0u);

    // A failing buffer creation passes the device's code on and leaks nothing.
    backend_.failures().failCall("CreateIndexBuffer", gpu::E_OUTOFMEMORY);
    Mesh* mesh = nullptr;
    EXPECT_EQ(
        loadMeshFromX(fixture("positions_only.x").c_str(), D3DXMESH_MANAGED, device_.get(), &mesh),
        gpu::E_OUTOFMEMORY);
    EXPECT_EQ(mesh, nullptr);
    // If the vertex buffer was created before the index buffer failed, it must have been released
    // again by now.
    EXPECT_EQ(backend_.objects().liveCount("VertexBuffer"), 0u);
}

} // namespace
} // namespace asset
