/*
 * Reads .x meshes from the fixtures into a MeshGeometry and checks the result against vertices and
 * indices worked out by hand. The helpers turn an index into a full vertex and a face number into
 * its three corners, so faces are compared by content and not by vertex number. The later tests
 * cover the failure codes, the cleared output after a failure and a file without triangles. The
 * last one reads the same file as a CollisionGeometry and expects the same positions and indices
 * as the drawable mesh.
 */
#include "platform/asset/MeshGeometry.h"

#include "platform/asset/AssetResult.h"
#include "platform/asset/CollisionGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

namespace asset {
namespace {

std::string fixture(const char* name) {
    return std::string(TAMBLO_FIXTURES_DIR) + "/asset/" + name;
}

using Vertex = std::array<float, 8>; // position, normal, texture coordinate

// Copies one vertex out of the interleaved array: at 8 floats per vertex, index 2 starts at float
// 16. A narrower vertex leaves the tail of v at zero. More than 8 floats per vertex would write
// past v.
Vertex vertexAt(const MeshGeometry& mesh, std::uint32_t index) {
    Vertex v{};
    std::copy_n(mesh.vertices.begin() + std::ptrdiff_t{index} * mesh.floatsPerVertex(),
                mesh.floatsPerVertex(), v.begin());
    return v;
}

std::array<Vertex, 3> faceAt(const MeshGeometry& mesh, std::uint32_t face) {
    return {vertexAt(mesh, mesh.indices[3 * face]), vertexAt(mesh, mesh.indices[3 * face + 1]),
            vertexAt(mesh, mesh.indices[3 * face + 2])};
}

// The file's faces with the frame transforms applied by hand: x' = 2x + 10,
// y' = y + 20, z' = z + 30; normal (0, 0, -1); corners in the file's order.
constexpr Vertex kV0{10, 20, 30, 0, 0, -1, 0.0f, 1.0f};
constexpr Vertex kV1{12, 20, 30, 0, 0, -1, 1.0f, 1.0f};
constexpr Vertex kV2{12, 21, 30, 0, 0, -1, 1.0f, 0.0f};
constexpr Vertex kV3{10, 21, 30, 0, 0, -1, 0.0f, 0.0f};
// From the file's corner (0.5, 2, 1): 2 * 0.5 + 10 = 11, 2 + 20 = 22 and 1 + 30 = 31.
constexpr Vertex kV4{11, 22, 31, 0, 0, -1, 0.5f, 0.25f};

TEST(MeshGeometry, GroupsFacesByMaterialWithTheFilesPositionsWindingAndUVs) {
    MeshGeometry mesh;
    ASSERT_EQ(MeshGeometry::readXFile(fixture("two_materials.x"), mesh), gpu::D3D_OK);
    EXPECT_TRUE(mesh.hasNormals);
    EXPECT_TRUE(mesh.hasTexCoords);
    EXPECT_EQ(mesh.floatsPerVertex(), 8u);
    EXPECT_EQ(mesh.materialCount, 2u);
    ASSERT_EQ(mesh.faceCount(), 3u);
    // Subset 0 is file face 1, subset 1 the file faces 0 and 2.
    ASSERT_EQ(mesh.attributes.size(), 2u);
    EXPECT_EQ(mesh.attributes[0], (D3DXATTRIBUTERANGE{0, 0, 1, 0, 3}));
    // One face needs exactly 3 vertices, so subset 1 starts at vertex 3 and takes all the rest.
    // The total is left open here, because it depends on how many corners the reader shares.
    EXPECT_EQ(mesh.attributes[1], (D3DXATTRIBUTERANGE{1, 1, 2, 3, mesh.vertexCount() - 3}));
    EXPECT_EQ(faceAt(mesh, 0), (std::array<Vertex, 3>{kV0, kV2, kV3}));
    EXPECT_EQ(faceAt(mesh, 1), (std::array<Vertex, 3>{kV0, kV1, kV2}));
    EXPECT_EQ(faceAt(mesh, 2), (std::array<Vertex, 3>{kV3, kV2, kV4}));
    // Every face's vertices lie in its subset's vertex range.
    for (const D3DXATTRIBUTERANGE& range : mesh.attributes) {
        for (std::uint32_t i = 3 * range.FaceStart; i < 3 * (range.FaceStart + range.FaceCount);
             ++i) {
            EXPECT_GE(mesh.indices[i], range.VertexStart);
            EXPECT_LT(mesh.indices[i], range.VertexStart + range.VertexCount);
        }
    }
}

TEST(MeshGeometry, AFileWithoutMaterialsNormalsOrUVsGivesOnePositionOnlySubset) {
    MeshGeometry mesh;
    ASSERT_EQ(MeshGeometry::readXFile(fixture("positions_only.x"), mesh), gpu::D3D_OK);
    EXPECT_FALSE(mesh.hasNormals);
    EXPECT_FALSE(mesh.hasTexCoords);
    EXPECT_EQ(mesh.floatsPerVertex(), 3u);
    ASSERT_EQ(mesh.attributes.size(), 1u);
    EXPECT_EQ(mesh.attributes[0], (D3DXATTRIBUTERANGE{0, 0, 2, 0, 4}));
    // The quad polygon (0, 1, 2, 3) becomes the triangles (0, 1, 2) and (0, 2, 3).
    EXPECT_EQ(mesh.vertices, (std::vector<float>{-1, 0, -1, 1, 0, -1, 1, 0, 1, -1, 0, 1}));
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
}

TEST(MeshGeometry, MissingAndMalformedFilesFailWithACode) {
    struct Case {
        std::string path;
        gpu::HRESULT expected;
    };
    const Case cases[] = {
        {fixture("no_such_mesh.x"), gpu::D3DERR_NOTFOUND},
        {fixture("truncated.x"), D3DXERR_INVALIDDATA},
        {fixture("not_an_x_file.x"), D3DXERR_INVALIDDATA},
        {fixture(""), D3DXERR_INVALIDDATA}, // a directory
    };
    for (const Case& c : cases) {
        MeshGeometry mesh;
        // A stale value, so that the zero expected below proves that a failed read resets the
        // output.
        mesh.materialCount = 7;
        EXPECT_EQ(MeshGeometry::readXFile(c.path, mesh), c.expected) << c.path;
        EXPECT_TRUE(mesh.vertices.empty());
        EXPECT_EQ(mesh.materialCount, 0u);
    }
}

TEST(MeshGeometry, AFileWithoutTrianglesHasNoData) {
    const std::string path = std::string(TAMBLO_TEST_OUTPUT_DIR) + "/no_faces.x";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before readXFile opens it.
    std::ofstream(path) << "xof 0303txt 0032\nFrame Empty {\n}\n";
    MeshGeometry mesh;
    EXPECT_EQ(MeshGeometry::readXFile(path, mesh), D3DXERR_LOADEDMESHHASNODATA);
}

TEST(CollisionGeometry, HoldsThePositionsAndTrianglesOfTheDrawableMesh) {
    MeshGeometry mesh;
    CollisionGeometry collision;
    ASSERT_EQ(MeshGeometry::readXFile(fixture("two_materials.x"), mesh), gpu::D3D_OK);
    ASSERT_EQ(CollisionGeometry::readXFile(fixture("two_materials.x"), collision), gpu::D3D_OK);
    ASSERT_EQ(collision.vertexCount(), static_cast<std::int32_t>(mesh.vertexCount()));
    // Three triangles of 3 indices each.
    ASSERT_EQ(collision.indexCount(), 9);
    for (std::uint32_t v = 0; v < mesh.vertexCount(); ++v) {
        const Vertex full = vertexAt(mesh, v);
        EXPECT_EQ(collision.positions[3 * v], full[0]);
        EXPECT_EQ(collision.positions[3 * v + 1], full[1]);
        EXPECT_EQ(collision.positions[3 * v + 2], full[2]);
    }
    // This form of std::equal takes its length from the collision indices alone, so mesh.indices
    // must hold at least those 9.
    EXPECT_TRUE(
        std::equal(collision.indices.begin(), collision.indices.end(), mesh.indices.begin()));
    // The collision object still holds the good mesh here, so the empty arrays below show that a
    // failed read clears old data.
    EXPECT_EQ(CollisionGeometry::readXFile(fixture("truncated.x"), collision), D3DXERR_INVALIDDATA);
    EXPECT_TRUE(collision.positions.empty());
    EXPECT_TRUE(collision.indices.empty());
}

} // namespace
} // namespace asset
