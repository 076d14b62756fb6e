#pragma once

#include <ode/collision.h>

#include <cstdint>

namespace trelis {

// An entity's own collision space: an ODE simple space holding the entity's collider geoms
// while the entity is active, so the collision step tests one bounding box per entity.
class EntitySpace {
public:
    EntitySpace();
    EntitySpace(const EntitySpace&) = delete;
    EntitySpace& operator=(const EntitySpace&) = delete;
    // Destroys the space (which leaves its parent space); the geoms inside stay with their
    // components.
    ~EntitySpace();

    dSpaceID space() const { return space_; }
    dGeomID geom() const { return reinterpret_cast<dGeomID>(space_); }

    void setCategoryBits(std::uint32_t bits);
    void setCollideBits(std::uint32_t bits);

private:
    dSpaceID space_;
};

} // namespace trelis
