/*
 * Builds a sphere component without an entity space, so activating it puts the geom straight into
 * the registered context's space; its bits are set here, before it can join.
 */
#include "game/collision/CreateTagSphere.h"

#include "game/collision/CollisionBits.h"

namespace trelis {

std::unique_ptr<SphereGeomComponent> createTagSphere(const math::Matrix& parent,
                                                     const math::Matrix& tagMatrix, void* owner) {
    auto sphere = std::make_unique<SphereGeomComponent>(parent, nullptr);
    sphere->setRadius(2.0f);
    sphere->shareLocal(tagMatrix);
    sphere->handle().setCategoryBits(collisionBits::tagSphereCategory);
    sphere->handle().setCollideBits(collisionBits::tagSphereCollide);
    sphere->handle().setOwner(owner);
    return sphere;
}

} // namespace trelis
