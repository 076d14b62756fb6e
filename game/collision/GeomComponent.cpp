#include "game/collision/GeomComponent.h"

#include "game/collision/CollisionContext.h"
#include "game/collision/EntitySpace.h"

#include <utility>

namespace trelis {

namespace {
const math::Matrix identity;
} // namespace

GeomComponent::GeomComponent(dGeomID geom, std::shared_ptr<const void> geomData,
                             const math::Matrix& parent, EntitySpace* spaceOwner)
    : local_(&identity), handle_(geom, std::move(geomData)), spaceOwner_(spaceOwner),
      parent_(&parent) {}

void GeomComponent::setLocal(const math::Matrix& local) {
    if (ownLocal_) {
        *ownLocal_ = local;
    } else {
        ownLocal_ = std::make_unique<math::Matrix>(local);
    }
    local_ = ownLocal_.get();
}

void GeomComponent::shareLocal(const math::Matrix& local) {
    if (&local == ownLocal_.get()) {
        return;
    }
    local_ = &local;
    ownLocal_.reset();
}

void GeomComponent::update() {
    const math::Matrix world = math::matrixMultiply(*local_, *parent_);
    // ODE marks a geom it is told to move as changed, and its bounding box (and its space's)
    // is then computed again by the next collision pass: only a real move is passed on. The
    // place is compared with what ODE holds, which the geom's frame needs no copy of.
    if (placed_ && handle_.isAt(world)) {
        return;
    }
    placed_ = true;
    handle_.setPosition(world.row3(3));
    handle_.setRotation(world);
}

math::Matrix GeomComponent::world() const {
    math::Matrix world = handle_.getRotation();
    const math::Vector3 position = handle_.getPosition();
    world(3, 0) = position.x;
    world(3, 1) = position.y;
    world(3, 2) = position.z;
    return world;
}

void GeomComponent::activate() {
    const dSpaceID space =
        spaceOwner_ ? spaceOwner_->space() : CollisionContext::registered().space();
    dSpaceAdd(space, handle_.geom());
}

void GeomComponent::deactivate() {
    // The space may have gone before its geoms (an entity space is destroyed before the
    // entity's components); then the geom is in no space any more.
    if (const dSpaceID space = dGeomGetSpace(handle_.geom())) {
        dSpaceRemove(space, handle_.geom());
    }
}

} // namespace trelis
