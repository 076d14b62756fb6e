/*
 * Helpers for tests that draw with effects on a real GL device and look at the pixels. A test
 * loads its effect and mesh, calls beginFrame, draws subsets inside the effect's passes, and gets
 * the picture from endFrame. The ASSERT macros return only from the helper they stand in, so a
 * test goes on after a failed helper unless it checks for that itself.
 */
#include "GlDrawing.h"

#include "platform/asset/LoadMesh.h"

#include <vector>

namespace fx {

void GlDrawing::SetUp() {
    ASSERT_TRUE(gl_.make(kSize, kSize, true));
}

EffectPtr GlDrawing::loadEffect(const char* name, EffectPool* pool) {
    const std::string path = std::string(TAMBLO_FIXTURES_DIR) + "/fx/" + name;
    Effect* effect = nullptr;
    Buffer* messages = nullptr;
    const gpu::HRESULT hr =
        createEffectFromFile(gl_.device.get(), path.c_str(), pool, &effect, &messages);
    // A buffer can come with a success too, when there are only warnings. It is released in both
    // cases, and its text shows up only when the compile failed.
    if (messages) {
        EXPECT_TRUE(gpu::SUCCEEDED(hr)) << static_cast<const char*>(messages->GetBufferPointer());
        messages->Release();
    }
    EXPECT_EQ(hr, gpu::D3D_OK) << name;
    // The pointer takes over the one reference; after a failed compile it may be null, and the
    // caller has to cope with that.
    return EffectPtr(effect);
}

MeshPtr GlDrawing::loadMesh(const char* name) {
    const std::string path = std::string(TAMBLO_FIXTURES_DIR) + "/asset/" + name;
    asset::Mesh* mesh = nullptr;
    EXPECT_EQ(asset::loadMeshFromX(path.c_str(), asset::D3DXMESH_MANAGED, gl_.device.get(), &mesh),
              gpu::D3D_OK)
        << name;
    return MeshPtr(mesh);
}

void GlDrawing::beginFrame(gpu::D3DCOLOR clearColor) {
    ASSERT_EQ(gl_.device->Clear(0, nullptr, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER,
                                clearColor, 1.0f, 0),
              gpu::D3D_OK);
    ASSERT_EQ(gl_.device->BeginScene(), gpu::D3D_OK);
}

void GlDrawing::drawSubset(asset::Mesh& mesh, std::uint32_t subset) {
    std::uint32_t count = 0;
    // The first call, without a table, only asks for the number of entries, so that the vector can
    // be sized for the second.
    ASSERT_EQ(mesh.GetAttributeTable(nullptr, &count), gpu::D3D_OK);
    std::vector<asset::D3DXATTRIBUTERANGE> table(count);
    ASSERT_EQ(mesh.GetAttributeTable(table.data(), &count), gpu::D3D_OK);
    ASSERT_LT(subset, count);
    const asset::D3DXATTRIBUTERANGE& range = table[subset];
    gpu::Ref<gpu::VertexBuffer> vertices;
    gpu::Ref<gpu::IndexBuffer> indices;
    ASSERT_EQ(mesh.GetVertexBuffer(vertices.put()), gpu::D3D_OK);
    ASSERT_EQ(mesh.GetIndexBuffer(indices.put()), gpu::D3D_OK);
    ASSERT_EQ(gl_.device->SetIndices(indices.get()), gpu::D3D_OK);
    ASSERT_EQ(gl_.device->SetStreamSource(0, vertices.get(), 0, mesh.GetNumBytesPerVertex()),
              gpu::D3D_OK);
    // The table counts faces but the draw call wants a first index, so face 2 starts at index 6.
    EXPECT_EQ(gl_.device->DrawIndexedPrimitive(gpu::D3DPT_TRIANGLELIST, 0, range.VertexStart,
                                               range.VertexCount, 3 * range.FaceStart,
                                               range.FaceCount),
              gpu::D3D_OK);
    // Unbinds the buffers, so a later draw cannot use this mesh's data by accident.
    gl_.device->SetStreamSource(0, nullptr, 0, 0);
    gl_.device->SetIndices(nullptr);
}

gpu::Image GlDrawing::endFrame(const std::string& name) {
    EXPECT_EQ(gl_.device->EndScene(), gpu::D3D_OK);
    EXPECT_EQ(gl_.device->Present(nullptr, nullptr, nullptr, nullptr), gpu::D3D_OK);
    // The pixels are read after Present, so the finished frame is what gets saved and returned.
    gpu::Image image = gl_.window->readPixels();
    EXPECT_TRUE(image.savePng(std::string(TAMBLO_TEST_OUTPUT_DIR) + "/" + name + ".png"));
    return image;
}

std::string rgbOf(const gpu::Image& image, int x, int y) {
    // The colour is packed as ARGB, so 0xFF102030 gives "16 32 48"; alpha is dropped.
    const gpu::D3DCOLOR argb = image.pixel(x, y);
    return std::to_string((argb >> 16) & 0xFF) + " " + std::to_string((argb >> 8) & 0xFF) + " " +
           std::to_string(argb & 0xFF);
}

} // namespace fx
