/*
 * Builds the vertices and faces of a mesh, from single triangles up to boxes, tubes and discs. The
 * shapes reduce to quads, polygons or grids, which store their vertices and pass index triples to
 * addTriangle; that one place settles the winding, drops empty triangles and stamps the current
 * material. The material therefore has to be chosen before a shape is added. Vertices are only
 * appended, so indices stay valid, and the vertex count taken beforehand marks where a new shape
 * begins.
 */
#include "tools/kitgen/MeshBuilder.h"

#include <cmath>
#include <numbers>

namespace kitgen {

using math::Vector3;

int MeshBuilder::addMaterial(const std::string& name, const std::string& texture) {
    materials_.push_back({name, texture});
    current_ = static_cast<int>(materials_.size()) - 1;
    return current_;
}

int MeshBuilder::addVertex(const MeshVertex& vertex) {
    vertices_.push_back(vertex);
    return static_cast<int>(vertices_.size()) - 1;
}

void MeshBuilder::transformVertices(std::size_t firstVertex, const math::Matrix& m) {
    for (std::size_t i = firstVertex; i < vertices_.size(); ++i) {
        vertices_[i].position = math::vec3TransformCoord(vertices_[i].position, m);
        // Scaling in m would change the length of a normal, so it is brought back to 1.
        vertices_[i].normal =
            math::vec3Normalize(math::vec3TransformNormal(vertices_[i].normal, m));
    }
}

void MeshBuilder::setTexCoords(std::size_t firstVertex, const TexCoord& uv) {
    for (std::size_t i = firstVertex; i < vertices_.size(); ++i) {
        vertices_[i].uv = uv;
    }
}

// The cross product gives the side the corners face. With a at the origin, b at (0, 0, 1) and c at
// (1, 0, 0) it is (0, 1, 0), so for an upward `outward` the order stays; with b and c exchanged it
// points down and they are swapped back. Only the sign counts, so `outward` may have any length.
void MeshBuilder::addTriangle(int a, int b, int c, const Vector3& outward) {
    const Vector3& pa = vertices_[a].position;
    const Vector3 facing = math::cross(vertices_[b].position - pa, vertices_[c].position - pa);
    if (math::dot(facing, facing) == 0.0f) {
        return; // degenerate: two corners coincide (the centre of a disc)
    }
    if (math::dot(facing, outward) < 0.0f) {
        std::swap(b, c);
    }
    faces_.push_back({{a, b, c}, current_});
}

void MeshBuilder::addQuad(const std::array<Vector3, 4>& corners, const std::array<TexCoord, 4>& uvs,
                          const Vector3& outward) {
    // Each quad gets four vertices of its own, so neighbouring faces share no normals and edges
    // stay sharp.
    const Vector3 normal = math::vec3Normalize(outward);
    std::array<int, 4> index{};
    for (int i = 0; i < 4; ++i) {
        index[i] = addVertex({corners[i], normal, uvs[i]});
    }
    addTriangle(index[0], index[1], index[2], normal);
    addTriangle(index[0], index[2], index[3], normal);
}

void MeshBuilder::addPolygon(const std::vector<Vector3>& corners, const Vector3& outward,
                             const Vector3& uAxis, const Vector3& vAxis) {
    const Vector3 normal = math::vec3Normalize(outward);
    std::vector<int> index;
    for (const Vector3& p : corners) {
        // The length of an axis is the repeat rate: uAxis (0.25, 0, 0) puts x = 8 at u = 2.
        // Coordinates count from the mesh origin, so polygons with the same axes continue each
        // other's texture.
        index.push_back(addVertex({p, normal, {math::dot(p, uAxis), math::dot(p, vAxis)}}));
    }
    // A fan of n - 2 triangles; with fewer than three corners no face is made.
    for (std::size_t i = 1; i + 1 < index.size(); ++i) {
        addTriangle(index[0], index[i], index[i + 1], normal);
    }
}

// Quads share their vertices, which makes the shading smooth across them. A row must not be longer
// than the one after it, since the row below is read at the same columns.
void MeshBuilder::addGrid(const std::vector<std::vector<MeshVertex>>& grid) {
    std::vector<std::vector<int>> index(grid.size());
    for (std::size_t r = 0; r < grid.size(); ++r) {
        for (const MeshVertex& v : grid[r]) {
            index[r].push_back(addVertex(v));
        }
    }
    for (std::size_t r = 0; r + 1 < grid.size(); ++r) {
        for (std::size_t c = 0; c + 1 < grid[r].size(); ++c) {
            const Vector3 outward = grid[r][c].normal + grid[r][c + 1].normal +
                                    grid[r + 1][c].normal + grid[r + 1][c + 1].normal;
            addTriangle(index[r][c], index[r][c + 1], index[r + 1][c + 1], outward);
            addTriangle(index[r][c], index[r + 1][c + 1], index[r + 1][c], outward);
        }
    }
}

void MeshBuilder::addBox(const Vector3& lo, const Vector3& hi, float repeatsPerUnit) {
    addBox(lo, hi, repeatsPerUnit, current_, current_, current_);
}

void MeshBuilder::addBox(const Vector3& lo, const Vector3& hi, float repeatsPerUnit,
                         int topMaterial, int sideMaterial, int bottomMaterial) {
    const float k = repeatsPerUnit;
    auto face = [&](int material, std::array<Vector3, 4> c, std::array<TexCoord, 4> uv, Vector3 n) {
        if (material < 0) {
            return;
        }
        // This changes the current material for later shapes too: after the call it is that of the
        // last group drawn, the sides unless they were left out.
        useMaterial(material);
        addQuad(c, uv, n);
    };
    const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    face(topMaterial, {{{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}},
         {{{x0 * k, -z0 * k}, {x0 * k, -z1 * k}, {x1 * k, -z1 * k}, {x1 * k, -z0 * k}}}, {0, 1, 0});
    face(bottomMaterial, {{{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}},
         {{{x0 * k, z0 * k}, {x1 * k, z0 * k}, {x1 * k, z1 * k}, {x0 * k, z1 * k}}}, {0, -1, 0});
    // v is -y because v grows down the picture. A side from y = 0 to 2 at 0.5 repeats runs from v
    // = 0 at the foot to -1 at the top, which needs a wrapping texture.
    face(sideMaterial, {{{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}},
         {{{x0 * k, -y0 * k}, {x0 * k, -y1 * k}, {x1 * k, -y1 * k}, {x1 * k, -y0 * k}}},
         {0, 0, -1});
    // Seen from outside, x runs to the left on this face and z does on the -x face, so u is
    // negated on both to keep the picture from being mirrored.
    face(sideMaterial, {{{x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}}},
         {{{-x1 * k, -y0 * k}, {-x1 * k, -y1 * k}, {-x0 * k, -y1 * k}, {-x0 * k, -y0 * k}}},
         {0, 0, 1});
    face(sideMaterial, {{{x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}}},
         {{{-z1 * k, -y0 * k}, {-z1 * k, -y1 * k}, {-z0 * k, -y1 * k}, {-z0 * k, -y0 * k}}},
         {-1, 0, 0});
    face(sideMaterial, {{{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}},
         {{{z0 * k, -y0 * k}, {z0 * k, -y1 * k}, {z1 * k, -y1 * k}, {z1 * k, -y0 * k}}}, {1, 0, 0});
}

void MeshBuilder::addTube(const Vector3& base, float r0, float r1, float height, int segments,
                          float vBottom, float vTop, bool inward) {
    // The slant of the side tilts the normal up (a cone) or down.
    const float slope = (r0 - r1) / height;
    std::vector<std::vector<MeshVertex>> grid(2);
    // One column more than segments: the first and last lie at the same place but carry u = 0 and
    // u = 1, so the texture closes at the seam.
    for (int i = 0; i <= segments; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // With r0 = 0.5, r1 = 0 and height 1 the slope is 0.5 and the normal leans up by about 27
        // degrees. The height must not be 0.
        Vector3 normal = math::vec3Normalize({c, slope, s});
        // Turning the normals is enough, as addGrid takes the winding from them.
        if (inward) {
            normal = -normal;
        }
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        grid[0].push_back({base + Vector3{c * r0, 0.0f, s * r0}, normal, {u, vBottom}});
        grid[1].push_back({base + Vector3{c * r1, height, s * r1}, normal, {u, vTop}});
    }
    addGrid(grid);
}

void MeshBuilder::addDisc(const Vector3& centre, float innerRadius, float outerRadius, int segments,
                          bool up) {
    const Vector3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
    std::vector<std::vector<MeshVertex>> grid(2);
    for (int i = 0; i <= segments; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        for (int ring = 0; ring < 2; ++ring) {
            const float r = ring == 0 ? innerRadius : outerRadius;
            // The outer ring lies 0.5 from the texture centre; an inner radius of half the outer
            // one lies at 0.25. An inner radius of 0 makes a full disc.
            const float t = r / outerRadius * 0.5f;
            grid[ring].push_back(
                {centre + Vector3{c * r, 0.0f, s * r}, normal, {0.5f + c * t, 0.5f - s * t}});
        }
    }
    addGrid(grid);
}

} // namespace kitgen
