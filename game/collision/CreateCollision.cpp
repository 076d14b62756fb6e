/*
 * Builds the entity space first, then the geoms that are to live in it. The space gets its bits
 * before it joins the context's space, because bits must not change once it is inside. The caller
 * owns the returned space, while the components belong to the entity and keep a plain pointer to
 * it.
 */
#include "game/collision/CreateCollision.h"

#include "engine/entity/Entity.h"
#include "game/collision/CollisionContext.h"
#include "game/collision/EntitySpace.h"
#include "game/collision/GeomComponent.h"
#include "game/collision/TriListGeomComponent.h"
#include "resource/CollisionMesh.h"

namespace trelis {

std::unique_ptr<EntitySpace> createCollision(Entity& entity, const ColliderList& colliders,
                                             const std::string& className,
                                             std::uint32_t categoryBits, std::uint32_t collideBits,
                                             bool flip,
                                             ResourceBundle<CollisionMesh>& collisionMeshes) {
    auto space = std::make_unique<EntitySpace>();
    space->setCategoryBits(categoryBits);
    space->setCollideBits(collideBits);
    dSpaceAdd(CollisionContext::registered().space(), space->geom());

    auto attach = [&](std::unique_ptr<GeomComponent> geom) {
        // geom is empty after the move, so the handle is reached through the pointer addComponent
        // returns.
        GeomComponent* added = entity.addComponent(std::move(geom));
        added->handle().setOwner(&entity);
        added->handle().setCategoryBits(categoryBits);
        added->handle().setCollideBits(collideBits);
    };
    for (const auto& collider : colliders) {
        attach(collider->createGeom(entity.world(), space.get(), flip));
    }
    if (colliders.empty()) {
        const CollisionMesh& mesh = *collisionMeshes.getResource(className + ".x");
        // No local frame is set here, so the mesh sits exactly at the entity's world transform.
        attach(std::make_unique<TriListGeomComponent>(entity.world(), space.get(), mesh, flip));
    }
    return space;
}

} // namespace trelis
