/*
 * Builds a collision scene of roads, things and one pick ray, for a benchmark to run passes over.
 * The constructor registers the context, lays out the roads, sets things on them, then adds the
 * ray to the context's space. Between passes aim() changes only the ray's direction, and counter_
 * listens on the ray for what each pass reports. The registry is shared by the process and is
 * destroyed with the scene, so scenes must not overlap.
 */
#include "bench/collision/PickScene.h"

#include "engine/records/ContextRegistry.h"
#include "game/collision/CollisionBits.h"
#include "game/collision/CreateCollision.h"
#include "game/collision/CreateTagSphere.h"
#include "game/collision/SphereColliderDef.h"

#include <algorithm>
#include <cmath>

namespace trelis::bench {

namespace {

// The road_straight class of the bundled data: 8 x 8, its surface at y = 0.15, tags "start"
// at its origin and "end" 8 along z; the next piece of a chain starts at the end tag.
constexpr float pieceLength = 8;
constexpr float roadSurface = 0.15f;
constexpr int piecesPerChain = 100;
constexpr float chainSpacing = 16;
constexpr float eyeDistance = 80;
constexpr float aimStep = 0.5f;
// The road's tags, at both ends; the tag spheres share them.
const math::Matrix roadTags[] = {math::matrixTranslation(0, 0, 0),
                                 math::matrixTranslation(0, 0, pieceLength)};

// Needs a nonzero vector; here the eye is at least about 80 units from every aim point.
math::Vector3 normalised(const math::Vector3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

} // namespace

// The ray is 1000 units long and starts outside any space; it joins the context's space at the end
// of the constructor.
PickScene::PickScene(int staticCount, int thingCount)
    : collisionMeshes_("../data/mesh/"), ray_(dCreateRay(nullptr, 1000.0)) {
    // Registered before any geom is made, so a lookup of this key during the build finds this
    // scene's context.
    ContextRegistry::instance().set(contextKey::coll, &context_);

    const math::Quaternion noTurn{0, 0, 0, 1};
    // The offset of 4 along z centres the box between the start tag at 0 and the end tag at 8.
    road_.push_back(std::make_unique<BoxColliderDef>(math::Vector3{8, 0.65f, 8},
                                                     math::Vector3{0, -0.5f, 4}, noTurn));
    crate_.push_back(
        std::make_unique<BoxColliderDef>(math::Vector3{1, 1, 1}, math::Vector3{}, noTurn));
    lampPost_.push_back(
        std::make_unique<BoxColliderDef>(math::Vector3{0.5f, 5.5f, 0.5f}, math::Vector3{}, noTurn));
    lampPost_.push_back(std::make_unique<SphereColliderDef>(0.4f, math::Vector3{1.25f, 5.35f, 0}));

    // These pointers stay good while entities_ grows, because each entity has its own heap
    // allocation.
    std::vector<const math::Matrix*> roadWorlds;
    for (int i = 0; i < staticCount; ++i) {
        // Integer division picks the chain, the remainder the piece: static 250 is piece 50 of
        // chain 2, at x 32, z 400.
        const float x = static_cast<float>(i / piecesPerChain) * chainSpacing;
        const float z = static_cast<float>(i % piecesPerChain) * pieceLength;
        Entity& road = addEntity(math::matrixTranslation(x, 0, z), road_, "road_straight",
                                 collisionBits::staticCategory);
        for (const math::Matrix& tag : roadTags) {
            road.addComponent(createTagSphere(road.world(), tag, &road));
        }
        place(road);
        roadWorlds.push_back(&road.world());
    }
    // Things wrap round to the first road when they outnumber the roads. The empty test also keeps
    // the remainder from dividing by zero.
    for (int i = 0; i < thingCount && !roadWorlds.empty(); ++i) {
        const math::Matrix& road = *roadWorlds[static_cast<std::size_t>(i) % roadWorlds.size()];
        const bool crate = i % 2 == 0;
        // The offset comes first in the product, so it is taken in the road's own frame: crates at
        // x -1.5, lamp posts at 3.5, both on the surface.
        const math::Matrix onRoad =
            math::matrixTranslation(crate ? -1.5f : 3.5f, roadSurface, 2) * road;
        place(addEntity(onRoad, crate ? crate_ : lampPost_, crate ? "crate" : "lamp_post",
                        collisionBits::thingCategory));
    }

    // Above the middle chain, looking along it at its middle from 80 units behind and above.
    const int chains = (staticCount + piecesPerChain - 1) / piecesPerChain;
    const int chainLength = std::min(staticCount, piecesPerChain);
    // With 1000 statics there are 10 chains, so the focus is on chain 5 at x 80, z 400.
    focus_ = {static_cast<float>(chains / 2) * chainSpacing, roadSurface,
              static_cast<float>(chainLength) * pieceLength / 2};
    // The 0.6 and 0.8 shares make the offset 48 up and 64 back, exactly 80 units long.
    eye_ = {focus_.x, focus_.y + eyeDistance * 0.6f, focus_.z - eyeDistance * 0.8f};

    ray_.setCategoryBits(collisionBits::pickRayCategory);
    ray_.setCollideBits(collisionBits::pickRayCollide);
    dGeomRaySetClosestHit(ray_.geom(), 1);
    ray_.addListener(&counter_);
    dSpaceAdd(context_.space(), ray_.geom());
    aim(0);
}

PickScene::~PickScene() {
    // Runs before the members are destroyed, so the registry lets go of context_ while it still
    // exists.
    ContextRegistry::destroy();
}

void PickScene::aim(int index) {
    // Index 0 aims 2 units to one side, index 4 at the focus, index 7 1.5 units to the other.
    const float across = aimStep * static_cast<float>(index - aimCount / 2);
    const math::Vector3 at{focus_.x + across, focus_.y, focus_.z};
    const math::Vector3 direction = normalised({at.x - eye_.x, at.y - eye_.y, at.z - eye_.z});
    dGeomRaySet(ray_.geom(), eye_.x, eye_.y, eye_.z, direction.x, direction.y, direction.z);
}

Entity& PickScene::addEntity(const math::Matrix& world, const ColliderList& colliders,
                             const char* className, std::uint32_t categoryBits) {
    // The scene owns both entity and collision space; entities_ is declared after spaces_, so the
    // entities are destroyed first.
    Entity& entity = *entities_.emplace_back(std::make_unique<Entity>());
    entity.setLocal(world);
    spaces_.push_back(
        createCollision(entity, colliders, className, categoryBits, 0, false, collisionMeshes_));
    return entity;
}

void PickScene::place(Entity& entity) {
    entity.activate();
    entity.update();
}

} // namespace trelis::bench
