#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector3.h"

#include <array>
#include <string>
#include <vector>

namespace kitgen {

struct TexCoord {
    float u = 0.0f;
    float v = 0.0f;
};

struct MeshVertex {
    math::Vector3 position;
    math::Vector3 normal;
    TexCoord uv;
};

// One material of a mesh: the texture named in the ".x" file. Material i is subset i.
struct MeshMaterial {
    std::string name;
    std::string texture;
};

struct MeshFace {
    std::array<int, 3> corners{};
    int material = 0;
};

// Collects the vertices, triangles and materials of one ".x" mesh. Triangles face the side
// their normals point to: corners are ordered clockwise seen from the front (the left-handed
// convention), so the front faces survive the default counter-clockwise culling.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) : name_(std::move(name)) {}

    // Adds a material and makes it current; returns its index (the subset it draws).
    int addMaterial(const std::string& name, const std::string& texture);
    void useMaterial(int index) { current_ = index; }

    int addVertex(const MeshVertex& vertex);
    // A triangle of the current material, turned so that its front faces `outward`; a
    // degenerate one (zero area) is left out.
    void addTriangle(int a, int b, int c, const math::Vector3& outward);

    // A flat quad (corners in order around it) facing `outward`.
    void addQuad(const std::array<math::Vector3, 4>& corners, const std::array<TexCoord, 4>& uvs,
                 const math::Vector3& outward);
    // A convex flat polygon (corners in order around it), fanned from the first corner; the
    // texture coordinates are planar: u along uAxis, v along vAxis, in texture repeats per unit.
    void addPolygon(const std::vector<math::Vector3>& corners, const math::Vector3& outward,
                    const math::Vector3& uAxis, const math::Vector3& vAxis);
    // Quads between neighbouring vertices of a grid (rows x columns); each quad faces the side
    // its vertex normals point to.
    void addGrid(const std::vector<std::vector<MeshVertex>>& grid);

    // An axis-aligned box from lo to hi in the current material, its faces mapped planar with
    // `repeatsPerUnit` (v runs down the sides, so a texture stands upright).
    void addBox(const math::Vector3& lo, const math::Vector3& hi, float repeatsPerUnit);
    // The same with a material per face group (top, four sides, bottom); -1 leaves a group out.
    void addBox(const math::Vector3& lo, const math::Vector3& hi, float repeatsPerUnit,
                int topMaterial, int sideMaterial, int bottomMaterial);
    // A vertical tube (no caps) around `base` from radius r0 at the bottom to r1 at the top;
    // u runs once around, v from vBottom to vTop.
    void addTube(const math::Vector3& base, float r0, float r1, float height, int segments,
                 float vBottom, float vTop, bool inward = false);
    // A horizontal disc or ring at `centre`, facing up or down; planar texture coordinates
    // mapping the outer radius onto the square [0, 1].
    void addDisc(const math::Vector3& centre, float innerRadius, float outerRadius, int segments,
                 bool up);

    // Moves every vertex from `firstVertex` on by m (a rotation and translation: winding stays).
    void transformVertices(std::size_t firstVertex, const math::Matrix& m);
    // Gives every vertex from `firstVertex` on the same texture coordinate (a single-colour area).
    void setTexCoords(std::size_t firstVertex, const TexCoord& uv);

    const std::string& name() const { return name_; }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<MeshFace>& faces() const { return faces_; }
    const std::vector<MeshMaterial>& materials() const { return materials_; }

private:
    std::string name_;
    std::vector<MeshVertex> vertices_;
    std::vector<MeshFace> faces_;
    std::vector<MeshMaterial> materials_;
    int current_ = 0;
};

} // namespace kitgen
