#include "AssimpMeshReference.h"

#include "platform/asset/AssetResult.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <array>
#include <fstream>

namespace asset::reference {

namespace {

// Triangulate polygons; keep the file's left-handed positions, winding and
// texture coordinates; bake the frame transforms. Joining identical vertices
// gives back the shared vertices that the importer splits per face corner.
constexpr unsigned kImportFlags = aiProcess_Triangulate | aiProcess_ConvertToLeftHanded |
                                  aiProcess_PreTransformVertices | aiProcess_JoinIdenticalVertices;

// The first bytes of every ".x" file, text, binary or compressed.
bool hasXSignature(const std::string& path, bool& opened) {
    std::ifstream file(path, std::ios::binary);
    opened = file.is_open();
    std::array<char, 4> magic{};
    return opened && file.read(magic.data(), magic.size()) &&
           std::string_view(magic.data(), 4) == "xof ";
}

void appendMesh(const aiMesh& mesh, MeshGeometry& out) {
    const auto firstVertex = out.vertexCount();
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        const aiVector3D& p = mesh.mVertices[v];
        out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
        if (out.hasNormals) {
            const aiVector3D n = mesh.HasNormals() ? mesh.mNormals[v] : aiVector3D();
            out.vertices.insert(out.vertices.end(), {n.x, n.y, n.z});
        }
        if (out.hasTexCoords) {
            const aiVector3D t =
                mesh.HasTextureCoords(0) ? mesh.mTextureCoords[0][v] : aiVector3D();
            out.vertices.insert(out.vertices.end(), {t.x, t.y});
        }
    }
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices != 3)
            continue; // points and lines draw nothing in a triangle list
        for (unsigned i = 0; i < 3; ++i)
            out.indices.push_back(firstVertex + face.mIndices[i]);
    }
}

} // namespace

gpu::HRESULT readWithAssimp(const std::string& path, MeshGeometry& out) {
    out = MeshGeometry();
    bool opened = false;
    if (!hasXSignature(path, opened))
        return opened ? D3DXERR_INVALIDDATA : gpu::D3DERR_NOTFOUND;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, kImportFlags);
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE))
        return D3DXERR_INVALIDDATA;

    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        out.hasNormals = out.hasNormals || scene->mMeshes[m]->HasNormals();
        out.hasTexCoords = out.hasTexCoords || scene->mMeshes[m]->HasTextureCoords(0);
    }
    out.materialCount = scene->mNumMaterials;
    // Subset i is material i: the importer leaves one mesh per material and frame,
    // so gather the meshes of each material in order.
    for (unsigned material = 0; material < scene->mNumMaterials; ++material) {
        D3DXATTRIBUTERANGE range;
        range.AttribId = material;
        range.FaceStart = out.faceCount();
        range.VertexStart = out.vertexCount();
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            if (scene->mMeshes[m]->mMaterialIndex == material)
                appendMesh(*scene->mMeshes[m], out);
        }
        range.FaceCount = out.faceCount() - range.FaceStart;
        range.VertexCount = out.vertexCount() - range.VertexStart;
        if (range.FaceCount > 0)
            out.attributes.push_back(range);
    }
    if (out.indices.empty()) {
        out = MeshGeometry();
        return D3DXERR_LOADEDMESHHASNODATA;
    }
    return gpu::D3D_OK;
}

} // namespace asset::reference
