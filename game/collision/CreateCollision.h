#pragma once

#include "game/collision/ColliderDef.h"
#include "resource/ResourceBundle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace trelis {

class CollisionMesh;
class Entity;
class EntitySpace;

// Makes an entity's collision: a new entity space with the given bits, added to the
// registered collision context's space (where it stays, also while the entity is inactive),
// and one geom component per collider, each following the entity's world transform, owned
// by the entity, with the entity as its handle's owner and the space's bits. A class without
// colliders collides as the collision mesh named class name + ".x" of collisionMeshes.
// Throws trelis::EDXError when there is no collision context or that mesh cannot be loaded.
std::unique_ptr<EntitySpace> createCollision(Entity& entity, const ColliderList& colliders,
                                             const std::string& className,
                                             std::uint32_t categoryBits, std::uint32_t collideBits,
                                             bool flip,
                                             ResourceBundle<CollisionMesh>& collisionMeshes);

} // namespace trelis
