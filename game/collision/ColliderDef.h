#pragma once

#include "platform/math/Matrix.h"

#include <ode/mass.h>

#include <memory>
#include <vector>

namespace trelis {

class EntitySpace;
class GeomComponent;

// A collision shape of a class, read from the definition files: it makes the shape's geom
// for an entity of the class and adds the shape's mass to the class's mass.
class ColliderDef {
public:
    ColliderDef(const ColliderDef&) = delete;
    ColliderDef& operator=(const ColliderDef&) = delete;
    virtual ~ColliderDef() = default;

    // The geom's frame relative to the entity, fixed for the definition's life.
    const math::Matrix& frame() const { return frame_; }
    // A new, inactive geom component whose local transform is frame(), shared with it (the
    // definition outlives every geom made from it), following parent (the entity's world
    // transform) in space; flip is the entity's mirrored drawing.
    virtual std::unique_ptr<GeomComponent> createGeom(const math::Matrix& parent,
                                                      EntitySpace* space, bool flip) const = 0;
    // Adds the shape's mass at the given density to total.
    virtual void addMass(dMass& total, double density) const = 0;

protected:
    explicit ColliderDef(const math::Matrix& frame) : frame_(frame) {}

private:
    math::Matrix frame_;
};

// A class's colliders, in definition order.
using ColliderList = std::vector<std::unique_ptr<ColliderDef>>;

} // namespace trelis
