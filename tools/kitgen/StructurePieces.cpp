/*
 * Builds three kit pieces, each with a mesh, the tags where other pieces join it and a box
 * collider. A builder adds its materials with addPart before its geometry, because faces take the
 * material in use when they are added. The wall is a cross-section swept along a straight path and
 * capped at both ends; the pillar and the platform are put together from boxes, with one quad as
 * paving. Tags lie where neighbouring pieces meet, so a change to a mesh's size has to move its
 * tags and collider too.
 */
#include "tools/kitgen/StructurePieces.h"

#include "tools/kitgen/KitDimensions.h"
#include "tools/kitgen/Sweep.h"

namespace kitgen {

using math::Vector3;

namespace {

// A barrier 8 long with a sloped foot, standing on the kerb or on its own.
KitClass wall() {
    KitClass c("wall");
    const int barrier = addPart(c, "barrier.png", kLitEffect);
    // The points run from the right foot over the top to the left foot, and the normals below
    // depend on that direction. No edge joins the last point to the first, so the underside stays
    // open.
    const std::vector<std::array<float, 2>> outline = {
        {0.4f, 0.0f},   {0.4f, 0.1f},   {0.2f, 0.35f}, {0.15f, 1.0f},
        {-0.15f, 1.0f}, {-0.2f, 0.35f}, {-0.4f, 0.1f}, {-0.4f, 0.0f}};
    // The whole length is needed before the first edge is made, since texture ranges are fractions
    // of it. The outline measures about 2.444, so the first edge, 0.1 long, spans 0 to about
    // 0.041.
    float total = 0.0f;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        total += math::length(
            Vector3{outline[i + 1][0] - outline[i][0], outline[i + 1][1] - outline[i][1], 0});
    }
    std::vector<ProfileEdge> edges;
    float along = 0.0f;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        const auto [ax, ay] = outline[i];
        const auto [bx, by] = outline[i + 1];
        const float len = math::length(Vector3{bx - ax, by - ay, 0});
        // Turning the edge direction (dx, dy) into (dy, -dx) gives the outward side for an outline
        // running this way: the first edge climbs 0.1 at x = 0.4 and yields (1, 0).
        const Vector3 n = math::vec3Normalize({by - ay, ax - bx, 0});
        edges.push_back(
            {ax, ay, bx, by, n.x, n.y, barrier, false, along / total, (along + len) / total, 4.0f});
        along += len;
    }
    const std::vector<PathFrame> path = straightPath(kPieceLength, 1);
    sweepProfile(c.mesh, path, edges, true);
    addCap(c.mesh, path.front(), {outline}, false, 0.0f);
    addCap(c.mesh, path.back(), {outline}, true, 0.0f);
    c.tags = {{"end", {0, 0, kPieceLength}, {}}, {"start", {0, 0, 0}, {}}};
    c.colliders = {boxCollider({0.8f, 1.0f, kPieceLength}, {0, 0, kPieceLength / 2})};
    return c;
}

// A paved square with a kerb rim, open where roads meet its four sides.
KitClass platform() {
    const float s = kJunctionSize;
    const float half = s / 2;
    const float w = kLaneHalfWidth;
    KitClass c("platform");
    const int top = addPart(c, "plaza.png", kLitEffect);
    const int kerb = addPart(c, "kerb.png", kLitEffect);
    const int concrete = addPart(c, "concrete.png", kLitEffect);
    // Three parts were added in a row, so the paving has to select its own material here.
    c.mesh.useMaterial(top);
    c.mesh.addQuad({{{-half, 0, 0}, {-half, 0, s}, {half, 0, s}, {half, 0, 0}}},
                   {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}, {0, 1, 0});
    c.mesh.addBox({-half, -kSlabDepth, 0}, {half, 0, s}, 0.25f, -1, concrete, concrete);
    const float r = kKerbWidth;
    // Each row is x0, z0, x1, z1. Two strips per side leave a gap of twice kLaneHalfWidth in the
    // middle. The left and right strips stop kKerbWidth short of the corners, which the start and
    // end strips already fill, so no two boxes overlap.
    const std::vector<std::array<float, 4>> rim = {
        {-half, 0, -w, r},
        {w, 0, half, r}, // start side
        {-half, s - r, -w, s},
        {w, s - r, half, s}, // end side
        {-half, r, -half + r, half - w},
        {-half, half + w, -half + r, s - r}, // left side
        {half - r, r, half, half - w},
        {half - r, half + w, half, s - r}, // right side
    };
    for (const auto& [x0, z0, x1, z1] : rim) {
        c.mesh.addBox({x0, 0, z0}, {x1, kKerbHeight, z1}, 0.5f, kerb, kerb, -1);
    }
    // The side tags are yawed to face out of the platform, as "end" does, while "start" faces into
    // it. A road's "start" can therefore join any of the other three without flips.
    c.tags = {{"end", {0, 0, s}, {}},
              {"left", {-half, 0, half}, yawQuaternion(-90)},
              {"right", {half, 0, half}, yawQuaternion(90)},
              {"start", {0, 0, 0}, {}}};
    c.colliders = {boxCollider({s, kSlabDepth + kKerbHeight, s}, {0, -kSlabDepth, half})};
    return c;
}

// A square column 4 high; its "top" meets the "bottom" of the next one.
KitClass pillar() {
    const float height = 4.0f;
    KitClass c("pillar");
    addPart(c, "concrete.png", kLitEffect);
    c.mesh.addBox({-0.7f, 0, -0.7f}, {0.7f, 0.3f, 0.7f}, 0.5f);
    c.mesh.addBox({-0.5f, 0.3f, -0.5f}, {0.5f, height - 0.4f, 0.5f}, 0.5f);
    c.mesh.addBox({-0.8f, height - 0.4f, -0.8f}, {0.8f, height, 0.8f}, 0.5f);
    c.tags = {{"bottom", {0, 0, 0}, {}}, {"top", {0, height, 0}, {}}};
    // The box follows the shaft, 1 wide over the full height; the foot, 1.4 wide, and the head,
    // 1.6 wide, reach past it.
    c.colliders = {boxCollider({1.0f, height, 1.0f}, {0, 0, 0})};
    return c;
}

} // namespace

std::vector<KitClass> structureClasses() {
    std::vector<KitClass> classes;
    classes.push_back(pillar());
    classes.push_back(platform());
    classes.push_back(wall());
    return classes;
}

} // namespace kitgen
