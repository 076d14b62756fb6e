/*
 * Builds an axis marker by making the same upright arrow three times and turning each copy into
 * place. The arrows share one material and differ by a single texture coordinate, so each turn and
 * colour must reach just the vertices added last.
 */
#include "tools/kitgen/TripodMesh.h"

namespace kitgen {

using math::Vector3;

namespace {

// An arrow along +y from the origin: a square shaft and a four-sided head.
void addArrow(MeshBuilder& mesh) {
    const float shaft = 0.03f;
    const float neck = 0.75f;
    const float head = 0.09f;
    mesh.addBox({-shaft, 0, -shaft}, {shaft, neck, shaft}, 0.0f);
    const Vector3 tip{0, 1, 0};
    const std::array<Vector3, 4> base = {Vector3{-head, neck, -head}, Vector3{head, neck, -head},
                                         Vector3{head, neck, head}, Vector3{-head, neck, head}};
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = base[i];
        const Vector3& b = base[(i + 1) % 4];
        const Vector3 middle = (a + b) * 0.5f;
        const Vector3 outward = math::vec3Normalize(math::cross(b - a, tip - a));
        // The cross product may point into the head, so it is compared with the horizontal
        // direction from the axis to the edge's middle. For the first side, at z = -0.09, it
        // points towards +z and is negated.
        const Vector3 side =
            math::dot(outward, Vector3{middle.x, 0, middle.z}) < 0 ? -outward : outward;
        const int ia = mesh.addVertex({a, side, {}});
        const int ib = mesh.addVertex({b, side, {}});
        const int it = mesh.addVertex({tip, side, {}});
        mesh.addTriangle(ia, ib, it, side);
    }
    mesh.addQuad(base, {}, {0, -1, 0});
}

} // namespace

MeshBuilder tripodMesh() {
    MeshBuilder mesh("tripod");
    mesh.addMaterial("tripod_rgb", "rgb.png");
    // Each arrow is built along y, then turned onto its axis and given its colour.
    math::Matrix toX;
    toX.setRow3(0, {0, 1, 0});
    toX.setRow3(1, {1, 0, 0});
    toX.setRow3(2, {0, 0, -1});
    math::Matrix toZ;
    toZ.setRow3(1, {0, 0, 1});
    toZ.setRow3(2, {0, -1, 0});
    const std::array<std::pair<math::Matrix, TexCoord>, 3> axes = {
        std::pair{toX, TexCoord{1.0f / 6.0f, 0.5f}},
        std::pair{math::matrixIdentity(), TexCoord{0.5f, 0.5f}},
        std::pair{toZ, TexCoord{5.0f / 6.0f, 0.5f}},
    };
    for (const auto& [turn, colour] : axes) {
        // Taken before the arrow is added, so the turn and the colour below leave the earlier
        // arrows alone.
        const std::size_t first = mesh.vertices().size();
        addArrow(mesh);
        mesh.transformVertices(first, turn);
        mesh.setTexCoords(first, colour);
    }
    return mesh;
}

} // namespace kitgen
