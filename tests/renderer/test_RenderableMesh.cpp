/*
 * Draws one subset of a mesh through a RenderableMesh on a recording device, then reads the
 * device's call log to see which buffers were bound and which index range was drawn. The tests go
 * through draw(), which leaves in the log just the calls made by the render plus the closing
 * EndScene. The parameterized suite makes one device call fail at a time and expects the matching
 * message and result code.
 */
#include "engine/console/EDXError.h"
#include "platform/asset/LoadMesh.h"
#include "platform/asset/MeshGeometry.h"
#include "renderer/EffectSlot.h"
#include "renderer/RenderableMesh.h"
#include "tests/renderer/RecordingScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using trelis::RenderableMesh;

class RenderableMeshTest : public RecordingScene {
protected:
    // Draws the renderable inside a scene, as an effect pass would.
    void draw(RenderableMesh& renderable) {
        ASSERT_EQ(device->BeginScene(), gpu::D3D_OK);
        // Cleared after BeginScene, so the log of a render that does nothing holds the single line
        // "EndScene()".
        backend.log().clear();
        // The scene is closed on both ways out. Without this an expected EDXError would leave the
        // device inside a scene for the rest of the test.
        try {
            renderable.render(render, slot);
        } catch (...) {
            device->EndScene();
            throw;
        }
        device->EndScene();
    }

    trelis::EffectSlot slot{effects.getResource("_global.fx")};

    std::vector<std::string> drawCalls() {
        return calls({"SetIndices", "SetStreamSource", "DrawIndexedPrimitive"});
    }
};

TEST_F(RenderableMeshTest, DrawsExactlyTheFacesOfItsSubset) {
    RenderableMesh renderable(1, meshes.getResource("subsets.x"));
    // The range reads: subset 1, first face 2, 2 faces, first vertex 4, 4 vertices. In the draw
    // call below, the start index is 3 * 2 = 6, and the vertices used are the 4 from vertex 4 on.
    EXPECT_EQ(renderable.range(), (asset::D3DXATTRIBUTERANGE{1, 2, 2, 4, 4}));
    const std::uint32_t stride = renderable.vertexStride();
    EXPECT_EQ(stride, meshes.getResource("subsets.x")->object->GetNumBytesPerVertex());

    draw(renderable);

    const std::string streamSet =
        "SetStreamSource(0, VertexBuffer#1, 0, " + std::to_string(stride) + ")";
    EXPECT_EQ(drawCalls(),
              (std::vector<std::string>{"SetIndices(IndexBuffer#1)", streamSet,
                                        "DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 4, 6, 2)",
                                        "SetStreamSource(0, null, 0, 0)", "SetIndices(null)"}));
    // The buffers are unbound before their references are given back.
    EXPECT_TRUE(backend.log().containsInOrder(
        {"SetIndices(null)", "VertexBuffer#1.Release()", "IndexBuffer#1.Release()"}));
}

TEST_F(RenderableMeshTest, MeshWithoutAttributeTableIsDrawnWholeWhateverTheSubset) {
    asset::MeshGeometry geometry;
    ASSERT_EQ(asset::MeshGeometry::readXFile(directory("mesh") + "subsets.x", geometry),
              gpu::D3D_OK);
    // With the table gone, the range falls back to the whole mesh, 6 faces over 12 vertices, and
    // the requested subset 7 plays no part.
    geometry.attributes.clear();
    trelis::ResourceProxy<asset::Mesh> proxy;
    ASSERT_EQ(asset::Mesh::create(device, geometry, gpu::D3DPOOL_MANAGED, gpu::D3DPOOL_MANAGED,
                                  asset::D3DXMESH_MANAGED, &proxy.object),
              gpu::D3D_OK);

    RenderableMesh renderable(7, &proxy);
    draw(renderable);

    EXPECT_EQ(renderable.range(), (asset::D3DXATTRIBUTERANGE{0, 0, 6, 0, 12}));
    EXPECT_TRUE(backend.log().contains("DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 12, 0, 6)"));
    // This mesh was made by hand and belongs to no bundle, so the test has to release it.
    trelis::releaseObject(proxy);
}

TEST_F(RenderableMeshTest, SubsetTheTableDoesNotListDrawsNothing) {
    RenderableMesh renderable(3, meshes.getResource("subsets.x"));
    draw(renderable);
    EXPECT_EQ(backend.log().texts(), std::vector<std::string>{"EndScene()"});
}

struct DrawFailure {
    const char* call;
    const char* message;
};

class RenderableMeshFailure : public RenderableMeshTest,
                              public ::testing::WithParamInterface<DrawFailure> {};

// The buffer references taken for the draw are given back on failure too (the
// scene checks that nothing is left alive).
TEST_P(RenderableMeshFailure, RaisesItsMessageWithTheDeviceCode) {
    RenderableMesh renderable(0, meshes.getResource("subsets.x"));
    backend.failures().failCall(GetParam().call, gpu::D3DERR_DRIVERINTERNALERROR);
    try {
        draw(renderable);
        FAIL() << "no error raised";
    } catch (const trelis::EDXError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
        EXPECT_EQ(error.result(), gpu::D3DERR_DRIVERINTERNALERROR);
    }
    // A render cut short can leave buffers bound, so both bindings are emptied before the scene's
    // own checks run.
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetIndices(nullptr);
}

INSTANTIATE_TEST_SUITE_P(DeviceCalls, RenderableMeshFailure,
                         ::testing::Values(DrawFailure{"SetIndices", "failed to set IB"},
                                           DrawFailure{"SetStreamSource", "failed to set VB"},
                                           DrawFailure{"DrawIndexedPrimitive", "failed to DIP"}));

} // namespace
