#pragma once

#include "engine/entity/Component.h"
#include "game/collision/GeomHandle.h"
#include "platform/math/Matrix.h"

#include <memory>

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

    // Moves and turns the geom to local x parent when that differs from where it is.
    void update() override;

    // The identity until set or shared.
    const math::Matrix& local() const { return *local_; }
    // Keeps a copy of local.
    void setLocal(const math::Matrix& local);
    // Follows local, which must outlive the component (a frame of the class, the same for
    // every entity of it), in place of a copy.
    void shareLocal(const math::Matrix& local);
    void shareLocal(const math::Matrix&&) = delete;
    // Where the last update put the geom, as ODE holds it: its rotation rows and position row,
    // with the last column (0, 0, 0, 1).
    math::Matrix world() const;

    GeomHandle& handle() { return handle_; }
    const GeomHandle& handle() const { return handle_; }
    EntitySpace* spaceOwner() const { return spaceOwner_; }

protected:
    // Joins the entity space, or the registered collision context's space.
    void activate() override;
    // Leaves the space it joined.
    void deactivate() override;

private:
    // The copy setLocal keeps; null while the frame is shared.
    std::unique_ptr<math::Matrix> ownLocal_;
    const math::Matrix* local_;
    GeomHandle handle_;
    EntitySpace* spaceOwner_;
    const math::Matrix* parent_;
    bool placed_ = false;
};

} // namespace trelis
