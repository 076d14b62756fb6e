#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace asset {

// One Mesh object of an ".x" file as read, every index checked against what
// it indexes.
struct XMesh {
    // The product of the FrameTransformMatrix of every frame around the mesh
    // (row vectors: a point p lands at p * transform).
    std::array<float, 16> transform{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<std::array<float, 3>> positions;
    std::vector<std::vector<std::uint32_t>> faces; // indices into positions
    std::vector<std::array<float, 3>> normals;
    // Per face, per corner, an index into normals; empty without MeshNormals.
    std::vector<std::vector<std::uint32_t>> faceNormals;
    std::vector<std::array<float, 2>> texCoords; // one per position, or none
    // Per face, an index into materials; empty without MeshMaterialList.
    std::vector<std::uint32_t> faceMaterials;
    // The file-wide number of each material of the mesh's list.
    std::vector<std::uint32_t> materials;
};

// What an ".x" file holds: its meshes in file order and the number of
// materials of all their lists together.
struct XFileContents {
    std::vector<XMesh> meshes;
    std::uint32_t materialCount = 0;
};

} // namespace asset
