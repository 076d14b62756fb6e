#pragma once

#include "engine/entity/Component.h"
#include "game/collision/GeomHandle.h"
#include "platform/math/Matrix.h"

namespace trelis {

class EntitySpace;

// A collision geom following a matrix (its entity's world transform): on update its world
// frame is local x the followed matrix; while active it lives in its entity's space, or
// directly in the collision context's space when it has no entity space.
class GeomComponent : public Component {
public:
    // Takes ownership of geom, made in no space; geomData is kept while the geom exists
    // (GeomHandle). parent must outlive the component.
    GeomComponent(dGeomID geom, std::shared_ptr<const void> geomData, const math::Matrix& parent,
                  EntitySpace* spaceOwner);

    // world = local x parent; moves and turns the geom there when that differs from where
    // the last update put it.
    void update() override;

    const math::Matrix& local() const { return local_; }
    void setLocal(const math::Matrix& local) { local_ = local; }
    const math::Matrix& world() const { return world_; }

    GeomHandle& handle() { return handle_; }
    const GeomHandle& handle() const { return handle_; }
    EntitySpace* spaceOwner() const { return spaceOwner_; }

protected:
    // Joins the entity space, or the registered collision context's space.
    void activate() override;
    // Leaves the space it joined.
    void deactivate() override;

private:
    math::Matrix local_;
    math::Matrix world_;
    GeomHandle handle_;
    EntitySpace* spaceOwner_;
    const math::Matrix* parent_;
    bool placed_ = false;
};

} // namespace trelis
