#pragma once

#include "bench/collision/RayHitCounter.h"
#include "engine/entity/Entity.h"
#include "game/collision/BoxColliderDef.h"
#include "game/collision/CollisionContext.h"
#include "game/collision/EntitySpace.h"
#include "game/collision/GeomHandle.h"
#include "resource/CollisionMeshBundle.h"

#include <memory>
#include <vector>

namespace trelis::bench {

// A level as the editor's collision pass sees it: parallel chains of 100 straight road pieces
// linked end to start, each a static with the road's box collider and a tag sphere at both
// ends; things resting on the roads, crates and lamp posts in turn; all with the editor's bits.
// The pick ray looks from 80 units away at a point in the middle of the level, moving by half
// a unit across the road from one aim to the next, as the mouse does.
class PickScene {
public:
    static constexpr int aimCount = 8;

    PickScene(int staticCount, int thingCount);
    PickScene(const PickScene&) = delete;
    PickScene& operator=(const PickScene&) = delete;
    ~PickScene();

    CollisionContext& context() { return context_; }
    // Aims the ray at aim index (0 to aimCount - 1).
    void aim(int index);
    RayHitCounter& counter() { return counter_; }

private:
    // A new inactive entity at world with its collision made from colliders.
    Entity& addEntity(const math::Matrix& world, const ColliderList& colliders,
                      const char* className, std::uint32_t categoryBits);
    // Activates the entity and moves its geoms to their places.
    static void place(Entity& entity);

    // Declared first, destroyed last: everything below leaves its space.
    CollisionContext context_;
    CollisionMeshBundle collisionMeshes_;
    ColliderList road_;
    ColliderList crate_;
    ColliderList lampPost_;
    std::vector<std::unique_ptr<EntitySpace>> spaces_;
    std::vector<std::unique_ptr<Entity>> entities_;
    math::Vector3 eye_;
    math::Vector3 focus_;
    RayHitCounter counter_;
    GeomHandle ray_;
};

} // namespace trelis::bench
