/*
 * Builds the geometry, link tags and collision shapes of seven road classes. Each builder
 * registers its parts first, because the indices it gets back select the material for everything
 * it then adds to the mesh. Most pieces sweep one shared cross-section along a path and close its
 * two ends with caps, while the junctions are put together from quads and boxes. The mesh keeps a
 * current material, so a useMaterial call governs the shapes after it until the next one. In a
 * piece's own space the road enters at the origin heading along +z, with the deck surface at y =
 * 0.
 */
#include "tools/kitgen/RoadPieces.h"

#include "tools/kitgen/KitDimensions.h"
#include "tools/kitgen/Sweep.h"

namespace kitgen {

using math::Vector3;

namespace {

// Part indices returned by addPart. They belong to the KitClass they were made for and must not be
// used with another one.
struct RoadMaterials {
    int deck;
    int kerb;
    int concrete;
};

RoadMaterials addRoadParts(KitClass& c, const std::string& deckTexture) {
    RoadMaterials m{};
    m.deck = addPart(c, deckTexture, kLitEffect);
    m.kerb = addPart(c, "kerb.png", kLitEffect);
    m.concrete = addPart(c, "concrete.png", kLitEffect);
    return m;
}

// The cross-section of every road: the deck, both kerbs (inner face and top), and unless
// `sidesAndBottom` is false the slab's outer faces and bottom.
std::vector<ProfileEdge> roadProfile(const RoadMaterials& m, float depth, bool sidesAndBottom) {
    // Profile coordinates are measured from the middle of the deck: with the 6-wide asphalt and
    // 1-wide kerbs, w is 3 and o is 4. roadCap uses the same three values, so a change to the
    // outline here must be made there too or the ends no longer fit.
    const float w = kLaneHalfWidth;
    const float o = kLaneHalfWidth + kKerbWidth;
    const float h = kKerbHeight;
    // The last three numbers of an edge are its texture coordinates across the profile and the
    // length of one repeat along the road. The deck repeats once per piece, so its dashes stay in
    // step from piece to piece. The kerb's inner face takes 0.8 to 1 and its top 0 to 0.8,
    // matching the two zones of kerb.png.
    std::vector<ProfileEdge> edges = {
        {-w, 0, w, 0, 0, 1, m.deck, true, 0.0f, 1.0f, kPieceLength},
        {w, 0, w, h, -1, 0, m.kerb, false, 1.0f, 0.8f, 2.0f},
        {w, h, o, h, 0, 1, m.kerb, false, 0.8f, 0.0f, 2.0f},
        {-o, h, -w, h, 0, 1, m.kerb, false, 0.0f, 0.8f, 2.0f},
        {-w, h, -w, 0, 1, 0, m.kerb, false, 0.8f, 1.0f, 2.0f},
    };
    if (sidesAndBottom) {
        // Concrete repeats every 4 units in both directions. A 0.5 deep slab has a side of 0.15 +
        // 0.5 = 0.65, which covers 0.1625 of the texture, and the 8-wide bottom covers 2 repeats.
        const float side = (h + depth) / 4.0f;
        edges.push_back({o, h, o, -depth, 1, 0, m.concrete, false, 0.0f, side, 4.0f});
        edges.push_back({o, -depth, -o, -depth, 0, -1, m.concrete, false, 0.0f, 2.0f, 4.0f});
        edges.push_back({-o, -depth, -o, h, -1, 0, m.concrete, false, side, 0.0f, 4.0f});
    }
    return edges;
}

// The end face of a road slab reaching from the deck down to `depth`, kerbs included.
std::vector<std::vector<std::array<float, 2>>> roadCap(float depth) {
    const float w = kLaneHalfWidth;
    const float o = kLaneHalfWidth + kKerbWidth;
    const float h = kKerbHeight;
    // The outline is a U and so not convex; it is split into three rectangles, the slab and one
    // for each kerb.
    return {{{-o, -depth}, {o, -depth}, {o, 0}, {-o, 0}},
            {{w, 0}, {o, 0}, {o, h}, {w, h}},
            {{-o, 0}, {-w, 0}, {-w, h}, {-o, h}}};
}

void sweepRoad(KitClass& c, const RoadMaterials& m, const std::vector<PathFrame>& path,
               float depth) {
    // The sweep and both caps must get the same depth, or the end faces stop short of the slab's
    // bottom or hang below it.
    sweepProfile(c.mesh, path, roadProfile(m, depth, true), true);
    // The profile's edges name their own materials but the caps do not, so concrete has to be
    // selected before they are added.
    c.mesh.useMaterial(m.concrete);
    addCap(c.mesh, path.front(), roadCap(depth), false, 0.25f);
    addCap(c.mesh, path.back(), roadCap(depth), true, 0.25f);
}

const float kRoadTop = kKerbHeight;
const float kRoadWidth = 2.0f * (kLaneHalfWidth + kKerbWidth);

KitCollider roadSlabCollider(float length) {
    // The position is the middle of the box's base, not its centre: the box starts at -0.5 and is
    // 0.65 high, so its top lies at kerb height across the whole width, deck included.
    return boxCollider({kRoadWidth, kSlabDepth + kRoadTop, length}, {0, -kSlabDepth, length / 2});
}

KitClass roadStraight() {
    KitClass c("road_straight");
    const RoadMaterials m = addRoadParts(c, "road.png");
    // One segment is enough, as nothing bends between the two ends.
    sweepRoad(c, m, straightPath(kPieceLength, 1), kSlabDepth);
    c.tags = {{"end", {0, 0, kPieceLength}, {}}, {"start", {0, 0, 0}, {}}};
    c.colliders = {roadSlabCollider(kPieceLength)};
    return c;
}

// A straight with the start grid painted on and a gantry carrying a chequered banner.
KitClass roadStart() {
    KitClass c("road_start");
    const RoadMaterials m = addRoadParts(c, "start.png");
    sweepRoad(c, m, straightPath(kPieceLength, 1), kSlabDepth);
    const int metal = addPart(c, "metal.png", kLitEffect);
    const int banner = addPart(c, "banner.png", kLitEffect);
    // The middle of the piece, z = 4, puts the gantry over the chequered line that start.png
    // paints from 3.5 to 4.5.
    const float z = kPieceLength / 2;
    c.mesh.useMaterial(metal);
    for (float side : {-1.0f, 1.0f}) {
        // The posts span 4.2 to 4.7 on either side, clear of the slab's edge at 4. The value is
        // the lower x of the box, hence the uneven pair.
        const float x0 = side < 0 ? -4.7f : 4.2f;
        c.mesh.addBox({x0, -kSlabDepth, z - 0.25f}, {x0 + 0.5f, 5.6f, z + 0.25f}, 0.5f);
    }
    c.mesh.addBox({-4.2f, 5.2f, z - 0.2f}, {4.2f, 5.6f, z + 0.2f}, 0.5f);
    c.mesh.useMaterial(banner);
    const float top = 5.2f;
    const float bottom = 4.0f;
    // The banner is two separate faces 0.1 apart, one looking each way along the road. The beam
    // closes the gap above them and the metal strip below closes it underneath.
    for (float side : {-1.0f, 1.0f}) {
        const float face = z + side * 0.05f;
        c.mesh.addQuad(
            {{{-4.2f, top, face}, {4.2f, top, face}, {4.2f, bottom, face}, {-4.2f, bottom, face}}},
            {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, {0, 0, side});
    }
    c.mesh.useMaterial(metal);
    c.mesh.addQuad({{{-4.2f, bottom, z - 0.05f},
                     {4.2f, bottom, z - 0.05f},
                     {4.2f, bottom, z + 0.05f},
                     {-4.2f, bottom, z + 0.05f}}},
                   {{{0, 0}, {1, 0}, {1, 0.1f}, {0, 0.1f}}}, {0, -1, 0});
    c.tags = {{"end", {0, 0, kPieceLength}, {}}, {"start", {0, 0, 0}, {}}};
    // These boxes repeat the mesh's numbers and must change with them. A post reaches from -0.5 to
    // 5.6, so it is 6.1 high; the last box covers banner and beam together, from 4.0 to 5.6, at
    // the beam's thickness.
    c.colliders = {roadSlabCollider(kPieceLength),
                   boxCollider({0.5f, 6.1f, 0.5f}, {-4.45f, -kSlabDepth, z}),
                   boxCollider({0.5f, 6.1f, 0.5f}, {4.45f, -kSlabDepth, z}),
                   boxCollider({8.4f, 1.6f, 0.4f}, {0, bottom, z})};
    return c;
}

// Turns right by 90 degrees; turned left by linking it mirrored or from its end. It has no
// colliders: it collides as its own mesh.
KitClass roadCurve() {
    KitClass c("road_curve90");
    const RoadMaterials m = addRoadParts(c, "road.png");
    // The quarter turn is cut into 24 steps of 3.75 degrees.
    sweepRoad(c, m, rightArcPath(kCurveRadius, 24), kSlabDepth);
    // The arc's centre lies at (kCurveRadius, 0, 0), so the road leaves at (kCurveRadius, 0,
    // kCurveRadius) heading along +x, which is a yaw of 90 degrees.
    c.tags = {{"end", {kCurveRadius, 0, kCurveRadius}, yawQuaternion(90)},
              {"start", {0, 0, 0}, {}}};
    return c;
}

// Climbs to bridge height over two piece lengths, solid down to the ground.
KitClass roadRamp() {
    const float length = 2 * kPieceLength;
    KitClass c("road_ramp");
    const RoadMaterials m = addRoadParts(c, "road.png");
    const std::vector<PathFrame> path = rampPath(length, kBridgeHeight, 16);
    // The profile leaves out its sides and bottom here, because a slab of constant depth would
    // climb with the deck; the walls and floor below replace them.
    sweepProfile(c.mesh, path, roadProfile(m, kSlabDepth, false), true);

    c.mesh.useMaterial(m.concrete);
    const float o = kLaneHalfWidth + kKerbWidth;
    for (float side : {-1.0f, 1.0f}) {
        std::vector<std::vector<MeshVertex>> grid;
        for (const PathFrame& f : path) {
            // The top edge follows the tilted frame, while the lower vertex keeps the same x and z
            // and drops to -kSlabDepth, so the walls stay vertical. Dividing the positions by 4
            // keeps the concrete at the scale used on the other pieces.
            const Vector3 top = f.position + f.right * (side * o) + f.up * kKerbHeight;
            const Vector3 normal{side, 0, 0};
            grid.push_back({{top, normal, {top.z / 4, -top.y / 4}},
                            {{top.x, -kSlabDepth, top.z}, normal, {top.z / 4, kSlabDepth / 4}}});
        }
        c.mesh.addGrid(grid);
    }
    c.mesh.addQuad({{{-o, -kSlabDepth, 0},
                     {o, -kSlabDepth, 0},
                     {o, -kSlabDepth, length},
                     {-o, -kSlabDepth, length}}},
                   {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}, {0, -1, 0});
    addCap(c.mesh, path.front(), roadCap(kSlabDepth), false, 0.25f);
    // Cap depth is measured from the path's own height. The far end sits kBridgeHeight up, so that
    // height is added to bring its lower edge down to the same floor as the near end.
    addCap(c.mesh, path.back(), roadCap(kSlabDepth + kBridgeHeight), true, 0.25f);

    // A coarse solid for collision: the deck's wedge without kerbs.
    MeshBuilder collision("road_ramp_col");
    // No texture coordinates are worked out for this mesh, as it serves only for collision.
    collision.addMaterial("road_ramp_col", "concrete.png");
    const std::vector<PathFrame> coarse = rampPath(length, kBridgeHeight, 8);
    std::vector<std::vector<MeshVertex>> top;
    std::vector<std::vector<MeshVertex>> sides[2];
    for (const PathFrame& f : coarse) {
        // The collision top runs straight across at kerb height, level with the box colliders of
        // the flat pieces.
        const Vector3 left = f.position + f.right * -o + f.up * kKerbHeight;
        const Vector3 right = f.position + f.right * o + f.up * kKerbHeight;
        top.push_back({{left, {0, 1, 0}, {}}, {right, {0, 1, 0}, {}}});
        sides[0].push_back(
            {{left, {-1, 0, 0}, {}}, {{left.x, -kSlabDepth, left.z}, {-1, 0, 0}, {}}});
        sides[1].push_back(
            {{right, {1, 0, 0}, {}}, {{right.x, -kSlabDepth, right.z}, {1, 0, 0}, {}}});
    }
    collision.addGrid(top);
    collision.addGrid(sides[0]);
    collision.addGrid(sides[1]);
    collision.addQuad({{{-o, -kSlabDepth, 0},
                        {o, -kSlabDepth, 0},
                        {o, -kSlabDepth, length},
                        {-o, -kSlabDepth, length}}},
                      {}, {0, -1, 0});
    // The two upright end faces stand exactly at z = 0 and z = length. They meet the top grid
    // without a gap only while the path's first and last frames are level.
    const float high = kBridgeHeight + kKerbHeight;
    collision.addQuad({{{-o, -kSlabDepth, length},
                        {o, -kSlabDepth, length},
                        {o, high, length},
                        {-o, high, length}}},
                      {}, {0, 0, 1});
    collision.addQuad(
        {{{-o, -kSlabDepth, 0}, {o, -kSlabDepth, 0}, {o, kKerbHeight, 0}, {-o, kKerbHeight, 0}}},
        {}, {0, 0, -1});
    // The builder is moved away here and must not be used afterwards. The mesh collider below
    // finds it by name, so the two strings have to match.
    c.collisionMeshes.push_back(std::move(collision));

    c.tags = {{"end", {0, kBridgeHeight, length}, {}}, {"start", {0, 0, 0}, {}}};
    c.colliders = {meshCollider("road_ramp_col", {0, 0, 0})};
    return c;
}

// A 16 x 16 junction: the through road from "start" to "end" and side arms ("right", and for
// the crossing "left"), raised pavement in the corners.
KitClass roadJunction(const std::string& name, bool crossing) {
    const float s = kJunctionSize;
    const float half = s / 2;
    const float w = kLaneHalfWidth;
    KitClass c(name);
    const int deck = addPart(c, crossing ? "junction_x.png" : "junction_t.png", kLitEffect);
    const int pavement = addPart(c, "pavement.png", kLitEffect);
    const int kerb = addPart(c, "kerb.png", kLitEffect);
    const int concrete = addPart(c, "concrete.png", kLitEffect);

    c.mesh.useMaterial(deck);
    // Texture row v = 0 goes to the far edge, z = 16, the way squareUnits lays out the junction
    // images. Turning it round would put the T-junction's painted lines at the wrong ends.
    c.mesh.addQuad({{{-half, 0, 0}, {-half, 0, s}, {half, 0, s}, {half, 0, 0}}},
                   {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}, {0, 1, 0});
    // The top face gets -1 because the deck quad already covers it; two faces in one plane would
    // flicker.
    c.mesh.addBox({-half, -kSlabDepth, 0}, {half, 0, s}, 0.25f, -1, concrete, concrete);

    // The side arms are as wide as the through road: with a size of 16 they run from z = 5 to 11,
    // which leaves 5 x 5 corner blocks.
    const float armLow = half - w;
    const float armHigh = half + w;
    std::vector<std::array<float, 4>> blocks; // x0, z0, x1, z1
    if (crossing) {
        blocks = {{-half, 0, -w, armLow}, {-half, armHigh, -w, s}};
    } else {
        // Without a left arm, one block 5 wide fills the whole left side.
        blocks = {{-half, 0, -w, s}};
    }
    blocks.push_back({w, 0, half, armLow});
    blocks.push_back({w, armHigh, half, s});
    for (const auto& [x0, z0, x1, z1] : blocks) {
        // The blocks stand on the deck, so their undersides are left out. Their tops are at kerb
        // height, level with the kerbs of a road joined to the piece.
        c.mesh.addBox({x0, 0, z0}, {x1, kKerbHeight, z1}, 0.5f, pavement, kerb, -1);
    }

    c.tags = {{"end", {0, 0, s}, {}},
              {"right", {half, 0, half}, yawQuaternion(90)},
              {"start", {0, 0, 0}, {}}};
    if (crossing) {
        // Side tags face outwards, so a piece linked there continues away from the junction.
        c.tags.insert(c.tags.begin(), KitTag{"left", {-half, 0, half}, yawQuaternion(-90)});
    }
    c.colliders = {boxCollider({s, kSlabDepth + kKerbHeight, s}, {0, -kSlabDepth, half})};
    return c;
}

// A 16-long span at bridge height with railings, resting on two pillar frames.
KitClass bridge() {
    const float length = 2 * kPieceLength;
    // Used for the sweep, the supports and the colliders alike, so that they all meet at the
    // slab's underside.
    const float depth = 0.6f;
    KitClass c("bridge");
    const RoadMaterials m = addRoadParts(c, "road.png");
    // The origin is on the bridge's own deck, so ground level is at -kBridgeHeight, and both tags
    // stay at y = 0 to join the top of a ramp.
    sweepRoad(c, m, straightPath(length, 1), depth);
    const int metal = addPart(c, "metal.png", kLitEffect);

    c.mesh.useMaterial(metal);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 3.7f;
        for (int i = 0; i <= 8; ++i) {
            // Posts stand every 2 units. The first and last are pulled in from 0 and 16 to 0.15
            // and 15.85, so they stay inside the piece and do not overlap those of a bridge joined
            // to it.
            const float z = std::min(length - 0.15f, std::max(0.15f, 2.0f * static_cast<float>(i)));
            c.mesh.addBox({x - 0.06f, kKerbHeight, z - 0.06f}, {x + 0.06f, 1.1f, z + 0.06f}, 1.0f);
        }
        c.mesh.addBox({x - 0.07f, 1.1f, 0.05f}, {x + 0.07f, 1.2f, length - 0.05f}, 1.0f);
        c.mesh.addBox({x - 0.04f, 0.6f, 0.05f}, {x + 0.04f, 0.68f, length - 0.05f}, 1.0f);
    }
    c.mesh.useMaterial(m.concrete);
    std::vector<KitCollider> colliders = {
        boxCollider({kRoadWidth, depth + kKerbHeight, length}, {0, -depth, length / 2})};
    for (float z : {1.5f, length - 1.5f}) {
        c.mesh.addBox({-3.8f, -depth - 0.6f, z - 0.6f}, {3.8f, -depth, z + 0.6f}, 0.25f);
        for (float x : {-2.8f, 2.8f}) {
            c.mesh.addBox({x - 0.4f, -kBridgeHeight, z - 0.4f}, {x + 0.4f, -depth - 0.6f, z + 0.4f},
                          0.25f);
            // The box is taller than the visible pillar: it goes on through the crossbeam to the
            // slab's underside, hence kBridgeHeight - depth.
            colliders.push_back(
                boxCollider({0.8f, kBridgeHeight - depth, 0.8f}, {x, -kBridgeHeight, z}));
        }
    }
    c.tags = {{"end", {0, 0, length}, {}}, {"start", {0, 0, 0}, {}}};
    c.colliders = colliders;
    return c;
}

} // namespace

// Builds every class afresh on each call. Both junctions come from one builder, so the name passed
// has to agree with the flag, which alone decides texture, blocks and tags.
std::vector<KitClass> roadClasses() {
    std::vector<KitClass> classes;
    classes.push_back(bridge());
    classes.push_back(roadCurve());
    classes.push_back(roadJunction("road_crossing", true));
    classes.push_back(roadRamp());
    classes.push_back(roadStart());
    classes.push_back(roadStraight());
    classes.push_back(roadJunction("road_tjunction", false));
    return classes;
}

} // namespace kitgen
