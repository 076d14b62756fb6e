/*
 * Checks the .x reader in three ways: against an Assimp-based reference over the sample and
 * fixture meshes, text files against their binary encodings, and broken input against the expected
 * refusal. The first test walks the folders itself, so a new .x file joins the comparison without
 * a change here. Files in a folder named "refused" are kept out of that walk. The last test takes
 * them up by name, together with small broken files that it writes to a temporary folder.
 */
#include "AssimpMeshReference.h"

#include "platform/asset/AssetResult.h"
#include "platform/asset/MeshGeometry.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace asset {
namespace {

using testsupport::TemporaryFolder;

std::string fixture(const std::string& name) {
    return std::string(TAMBLO_FIXTURES_DIR) + "/asset/" + name;
}

// Every ".x" file of the sample data and the test fixtures but the refused ones.
std::vector<std::string> everyMeshFile() {
    std::vector<std::string> files;
    for (const char* root : {TAMBLO_SOURCE_DIR "/data", TAMBLO_FIXTURES_DIR})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.path().extension() == ".x" &&
                entry.path().parent_path().filename() != "refused")
                files.push_back(entry.path().string());
    // Directory iteration has no fixed order; sorting makes runs repeatable and failures come in
    // the same order.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(XFileReader, ReadsEverySampleAndFixtureAsAssimpDid) {
    const auto files = everyMeshFile();
    // Guards against a wrong path: with an empty list the loop below would pass without comparing
    // anything.
    ASSERT_GT(files.size(), 30u);
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        MeshGeometry ours;
        MeshGeometry assimp;
        const gpu::HRESULT result = MeshGeometry::readXFile(file, ours);
        // The codes must match too. A file that both readers refuse with the same code counts as
        // agreement, and there is no geometry left to compare.
        ASSERT_EQ(result, reference::readWithAssimp(file, assimp));
        if (gpu::FAILED(result))
            continue;
        EXPECT_EQ(ours.hasNormals, assimp.hasNormals);
        EXPECT_EQ(ours.hasTexCoords, assimp.hasTexCoords);
        EXPECT_EQ(ours.materialCount, assimp.materialCount);
        // The sizes must be equal before the loop runs, since it indexes both arrays by the length
        // of ours. The same holds for the attributes below.
        ASSERT_EQ(ours.vertices.size(), assimp.vertices.size());
        for (std::size_t i = 0; i < ours.vertices.size(); ++i)
            ASSERT_NEAR(ours.vertices[i], assimp.vertices[i], 1e-5f) << "float " << i;
        EXPECT_EQ(ours.indices, assimp.indices);
        ASSERT_EQ(ours.attributes.size(), assimp.attributes.size());
        for (std::size_t i = 0; i < ours.attributes.size(); ++i) {
            // Comparing field by field makes a failure name the field that differs.
            EXPECT_EQ(ours.attributes[i].AttribId, assimp.attributes[i].AttribId);
            EXPECT_EQ(ours.attributes[i].FaceStart, assimp.attributes[i].FaceStart);
            EXPECT_EQ(ours.attributes[i].FaceCount, assimp.attributes[i].FaceCount);
            EXPECT_EQ(ours.attributes[i].VertexStart, assimp.attributes[i].VertexStart);
            EXPECT_EQ(ours.attributes[i].VertexCount, assimp.attributes[i].VertexCount);
        }
    }
}

TEST(XFileReader, BinaryEncodingsReadAsTheText) {
    MeshGeometry text;
    ASSERT_EQ(MeshGeometry::readXFile(fixture("two_materials.x"), text), gpu::D3D_OK);
    for (const char* binary : {"two_materials_bin32.x", "two_materials_bin64.x"}) {
        MeshGeometry mesh;
        ASSERT_EQ(MeshGeometry::readXFile(fixture(binary), mesh), gpu::D3D_OK) << binary;
        // No tolerance here: both float widths must give exactly the floats that the text gives.
        EXPECT_EQ(mesh.vertices, text.vertices) << binary;
        EXPECT_EQ(mesh.indices, text.indices) << binary;
        EXPECT_EQ(mesh.materialCount, 2u);
        EXPECT_EQ(mesh.attributes.size(), 2u);
    }
}

// The files that crashed or exhausted the Assimp importer, and one fault of
// each kind the reader checks; each is refused as data, leaving out empty.
TEST(XFileReader, RefusesWrongCountsAndIndices) {
    const std::string header = "xof 0303txt 0032\n";
    // A vertex count of 3 and the corners (0,0,0), (1,0,0) and (0,1,0). It stops before the face
    // count, so each case can append its own faces, good or broken.
    const std::string triangle = "3;0;0;0;,1;0;0;,0;1;0;;";
    // The text is a std::string because some cases contain zero bytes. The last one passes its
    // length, 16 header bytes plus 6 binary ones, because a plain literal would end at the first
    // zero. The name only labels a failure.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"A", TemporaryFolder::read(fixture("refused/A_material_index_on_empty_list.x"))},
        {"B", TemporaryFolder::read(fixture("refused/B_face_materials_longer_than_faces.x"))},
        {"C", TemporaryFolder::read(fixture("refused/C_position_index_equals_count.x"))},
        {"D", TemporaryFolder::read(fixture("refused/D_normal_index_unchecked.x"))},
        {"E", TemporaryFolder::read(fixture("refused/E_declared_vertex_count_allocation.x"))},
        {"face count past the end", header + "Mesh{" + triangle + "99999999;3;0,1,2;}"},
        {"corner count past the end", header + "Mesh{" + triangle + "1;4000000000;0,1,2;}"},
        {"normal count mismatch",
         header + "Mesh{" + triangle + "1;3;0,1,2;; MeshNormals{1;0;0;1;;2;3;0,0,0;,3;0,0,0;;}}"},
        {"normal corners mismatch",
         header + "Mesh{" + triangle + "1;3;0,1,2;; MeshNormals{1;0;0;1;;1;2;0,0;;}}"},
        {"uv count mismatch",
         header + "Mesh{" + triangle + "1;3;0,1,2;; MeshTextureCoords{2;0;0;,1;1;;}}"},
        {"material index past the list", header + "Material M{1;1;1;1;;0;0;0;0;;0;0;0;;}Mesh{" +
                                             triangle +
                                             "1;3;0,1,2;; MeshMaterialList{1;1;1;;{M}}}"},
        {"unknown material",
         header + "Mesh{" + triangle + "1;3;0,1,2;; MeshMaterialList{1;1;0;;{Q}}}"},
        {"negative count", header + "Mesh{-3;}"},
        {"fractional index", header + "Mesh{" + triangle + "1;3;0,1.5,2;;}"},
        {"unterminated", header + "Mesh{" + triangle + "1;3;0,1,2;;"},
        {"stray brace", header + "}"},
        {"nesting", header +
                        [] {
                            // The 100 opened frames are all closed again, so the braces balance
                            // and the depth is the only thing left to refuse.
                            std::string deep;
                            for (int i = 0; i < 100; ++i)
                                deep += "Frame{";
                            return deep + std::string(100, '}');
                        }()},
        {"compressed", "xof 0303tzip0032" + std::string(64, '\0')},
        {"binary list past the end", std::string("xof 0303bin 0032\x06\x00\xff\xff\xff\x0f", 22)},
    };
    // Each case overwrites the same case.x in this folder, so a case must be read before the next
    // one is written.
    TemporaryFolder folder;
    for (const auto& c : cases) {
        MeshGeometry mesh;
        EXPECT_EQ(MeshGeometry::readXFile(folder.write("case.x", c.text), mesh),
                  D3DXERR_INVALIDDATA)
            << c.name;
        // Several cases break only after valid positions have been read, so this also shows that
        // partly read geometry does not reach the caller.
        EXPECT_TRUE(mesh.vertices.empty() && mesh.indices.empty()) << c.name;
    }
}

} // namespace
} // namespace asset
