#pragma once

#include "platform/asset/AttributeRange.h"
#include "platform/gpu/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace asset {

// The triangles of an ".x" file as one indexed mesh in memory: every vertex is
// the position (three floats), then the normal and one texture coordinate set
// when the file has them; faces are grouped by material, subset i holding the
// faces of material i in file order.
struct MeshGeometry {
    bool hasNormals = false;
    bool hasTexCoords = false;
    std::vector<float> vertices;                // floatsPerVertex() floats per vertex
    std::vector<std::uint32_t> indices;         // three per face
    std::vector<D3DXATTRIBUTERANGE> attributes; // the non-empty subsets, in subset order
    std::uint32_t materialCount = 0;

    std::uint32_t floatsPerVertex() const {
        return 3 + (hasNormals ? 3 : 0) + (hasTexCoords ? 2 : 0);
    }
    std::uint32_t vertexCount() const {
        return static_cast<std::uint32_t>(vertices.size() / floatsPerVertex());
    }
    std::uint32_t faceCount() const { return static_cast<std::uint32_t>(indices.size() / 3); }

    // Reads a text or binary ".x" file (XFileParser), baking frame transforms
    // into the vertices and keeping the file's winding and texture
    // coordinates; polygons become fans of triangles and corners that are
    // alike share one vertex. D3DERR_NOTFOUND when the file cannot be opened,
    // D3DXERR_INVALIDDATA when it is not a readable ".x" file (compressed ones
    // included) or any count or index in it is wrong,
    // D3DXERR_LOADEDMESHHASNODATA when it holds no triangle.
    static gpu::HRESULT readXFile(const std::string& path, MeshGeometry& out);
};

} // namespace asset
