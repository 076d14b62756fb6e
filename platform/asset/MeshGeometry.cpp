/*
 * Reads an ".x" file into one indexed triangle list sorted by material. readXFile loads the bytes,
 * has XFileParser turn them into meshes with checked indices, and lets assemble merge these meshes
 * into the output. assemble does no bounds checks of its own and relies on what the parser has
 * verified. A failure code comes with an empty output.
 */
#include "platform/asset/MeshGeometry.h"

#include "platform/asset/AssetResult.h"
#include "platform/asset/XFileParser.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace asset {

namespace {

using Matrix = std::array<float, 16>;

// The comparison is exact; a mesh with the default transform keeps the file's positions and normal
// lengths unchanged.
bool isIdentity(const Matrix& m) {
    return m == XMesh().transform;
}

// Row vector times matrix: m[12] to m[14] hold the translation, and the fourth column is not used,
// as for an affine transform.
std::array<float, 3> transformedPoint(const Matrix& m, const std::array<float, 3>& p) {
    return {p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12],
            p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13],
            p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14]};
}

// A normal under the inverse transpose of the upper 3 x 3 (through its
// cofactors, which differ from it by the determinant only), made unit length.
std::array<float, 3> transformedNormal(const Matrix& m, const std::array<float, 3>& n) {
    const auto at = [&](int row, int column) { return m[row * 4 + column]; };
    // Taking the next two rows and columns cyclically gives each cofactor its sign without a
    // separate factor. Scaling x by 2 turns the normal (1,1,0) into (1,2,0) before the length is
    // made 1, which keeps it perpendicular to the stretched surface.
    const auto cofactor = [&](int row, int column) {
        const int r0 = (row + 1) % 3, r1 = (row + 2) % 3;
        const int c0 = (column + 1) % 3, c1 = (column + 2) % 3;
        return at(r0, c0) * at(r1, c1) - at(r0, c1) * at(r1, c0);
    };
    std::array<float, 3> result{};
    for (int column = 0; column < 3; ++column)
        result[column] =
            n[0] * cofactor(0, column) + n[1] * cofactor(1, column) + n[2] * cofactor(2, column);
    const float length =
        std::sqrt(result[0] * result[0] + result[1] * result[1] + result[2] * result[2]);
    // A zero normal stays zero instead of being divided by 0.
    if (length > 0)
        for (float& c : result)
            c /= length;
    return result;
}

// The file's meshes as subsets: subset i holds the faces of material i of all
// meshes in file order, polygons split into fans of triangles, and one vertex
// for each distinct corner (position, normal, texture coordinate) in the order
// the corners first appear.
void assemble(const XFileContents& contents, MeshGeometry& out) {
    std::uint32_t materialCount = contents.materialCount;
    bool anyWithoutList = false;
    // The layout is settled over all meshes first, because floatsPerVertex, and with it
    // vertexCount, depends on these two flags and must not change once vertices are added.
    for (const XMesh& mesh : contents.meshes) {
        out.hasNormals = out.hasNormals || !mesh.faceNormals.empty();
        out.hasTexCoords = out.hasTexCoords || !mesh.texCoords.empty();
        anyWithoutList = anyWithoutList || mesh.materials.empty();
    }
    // Faces of meshes without a material list take one default material, last.
    const std::uint32_t defaultMaterial = materialCount;
    if (anyWithoutList)
        ++materialCount;
    out.materialCount = materialCount;

    const std::uint32_t stride = out.floatsPerVertex();
    // Going through all faces once per material keeps each subset's faces and vertices in one
    // unbroken range.
    for (std::uint32_t material = 0; material < materialCount; ++material) {
        D3DXATTRIBUTERANGE range;
        range.AttribId = material;
        range.FaceStart = out.faceCount();
        range.VertexStart = out.vertexCount();
        // Starts empty for each material, so a corner used by two subsets gets a vertex in each,
        // and VertexStart and VertexCount describe a block no other subset uses.
        std::map<std::vector<float>, std::uint32_t> known;
        std::vector<float> vertex(stride);
        std::vector<std::uint32_t> corners;
        for (const XMesh& mesh : contents.meshes) {
            const bool moved = !isIdentity(mesh.transform);
            for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
                const std::uint32_t faceMaterial = mesh.materials.empty()
                                                       ? defaultMaterial
                                                       : mesh.materials[mesh.faceMaterials[f]];
                const auto& face = mesh.faces[f];
                if (faceMaterial != material || face.size() < 3)
                    continue; // points and lines draw nothing in a triangle list
                corners.clear();
                for (std::size_t c = 0; c < face.size(); ++c) {
                    const auto& p = mesh.positions[face[c]];
                    const auto position = moved ? transformedPoint(mesh.transform, p) : p;
                    std::copy(position.begin(), position.end(), vertex.begin());
                    std::size_t at = 3;
                    if (out.hasNormals) {
                        // A mesh without normals gets zeros when another mesh has them, since all
                        // vertices share one layout; the texture coordinates below do the same.
                        std::array<float, 3> n{};
                        if (!mesh.faceNormals.empty()) {
                            n = mesh.normals[mesh.faceNormals[f][c]];
                            if (moved)
                                n = transformedNormal(mesh.transform, n);
                        }
                        std::copy(n.begin(), n.end(), vertex.begin() + at);
                        at += 3;
                    }
                    if (out.hasTexCoords) {
                        const std::array<float, 2> uv = mesh.texCoords.empty()
                                                            ? std::array<float, 2>{}
                                                            : mesh.texCoords[face[c]];
                        std::copy(uv.begin(), uv.end(), vertex.begin() + at);
                    }
                    // vertexCount() is the index the vertex gets if it is new; for a known corner
                    // emplace changes nothing and found holds the earlier index.
                    const auto [found, added] = known.emplace(vertex, out.vertexCount());
                    if (added)
                        out.vertices.insert(out.vertices.end(), vertex.begin(), vertex.end());
                    corners.push_back(found->second);
                }
                // A face of five corners gives (0,1,2), (0,2,3) and (0,3,4), all in the winding of
                // the file.
                for (std::size_t c = 1; c + 1 < corners.size(); ++c)
                    out.indices.insert(out.indices.end(), {corners[0], corners[c], corners[c + 1]});
            }
        }
        range.FaceCount = out.faceCount() - range.FaceStart;
        range.VertexCount = out.vertexCount() - range.VertexStart;
        // Unused materials are left out of the table but still counted: with faces in 0 and 2
        // only, the entries are 0 and 2 and materialCount is 3.
        if (range.FaceCount > 0)
            out.attributes.push_back(range);
    }
}

// D3DERR_NOTFOUND when the file cannot be opened, D3DXERR_INVALIDDATA when it
// is not a regular file or a read fails.
gpu::HRESULT readWholeFile(const std::string& path, std::string& bytes) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file)
        return gpu::D3DERR_NOTFOUND;
    struct stat status {};
    // A directory can be opened for reading on some platforms, and st_size is the content length
    // only for a regular file.
    if (::fstat(::fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode))
        return D3DXERR_INVALIDDATA;
    bytes.resize(static_cast<std::size_t>(status.st_size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return D3DXERR_INVALIDDATA;
    return gpu::D3D_OK;
}

} // namespace

gpu::HRESULT MeshGeometry::readXFile(const std::string& path, MeshGeometry& out) {
    out = MeshGeometry();
    std::string bytes;
    if (const gpu::HRESULT read = readWholeFile(path, bytes); gpu::FAILED(read))
        return read;
    try {
        assemble(XFileParser::parse(bytes), out);
    } catch (const XFormatError&) {
        out = MeshGeometry();
        return D3DXERR_INVALIDDATA;
    }
    // Meshes with only points, lines or no faces end here.
    if (out.indices.empty()) {
        out = MeshGeometry();
        return D3DXERR_LOADEDMESHHASNODATA;
    }
    return gpu::D3D_OK;
}

} // namespace asset
