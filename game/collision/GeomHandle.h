#pragma once

#include "engine/entity/FewPointers.h"
#include "platform/math/Matrix.h"

#include <ode/collision.h>

#include <cstdint>
#include <memory>

namespace trelis {

class CollisionListener;

// Owns one ODE geom and links it back to the program: the geom's user data is the handle,
// which holds the listeners told about the geom's pairs and the object the geom stands for.
class GeomHandle {
public:
    // Takes ownership of geom (made in no space or in any space). geomData is whatever the
    // geom points into (a tri-list geom's mesh contents); it is kept until the geom is gone.
    explicit GeomHandle(dGeomID geom, std::shared_ptr<const void> geomData = nullptr);
    GeomHandle(const GeomHandle&) = delete;
    GeomHandle& operator=(const GeomHandle&) = delete;
    // Destroys the geom, which leaves its space.
    ~GeomHandle();

    // The handle of a geom made by this class (its user data), or null.
    static GeomHandle* of(dGeomID geom);

    dGeomID geom() const { return geom_; }

    void setPosition(const math::Vector3& position);
    math::Vector3 getPosition() const;
    // The rotation rows 0-2 of m become ODE's columns (OdeRotation.h); m's position is ignored.
    void setRotation(const math::Matrix& m);
    // The geom's rotation as a row-vector matrix with zero position and m33 = 1.
    math::Matrix getRotation() const;
    // Whether setPosition(m.row3(3)) and setRotation(m) would leave the geom where it is.
    bool isAt(const math::Matrix& m) const;

    void setCategoryBits(std::uint32_t bits);
    void setCollideBits(std::uint32_t bits);
    std::uint32_t categoryBits() const;
    std::uint32_t collideBits() const;

    // Listeners are not owned; they are told in the order they were added.
    void addListener(CollisionListener* listener) { listeners_.add(listener); }
    const FewPointers<CollisionListener>& listeners() const { return listeners_; }

    // What the geom stands for, set by whoever made it (an entity, a tag slot, the editor);
    // not owned.
    void* owner() const { return owner_; }
    void setOwner(void* owner) { owner_ = owner; }

    const std::shared_ptr<const void>& geomData() const { return geomData_; }

private:
    // Declared first so that it outlives the geom, which the destructor destroys.
    std::shared_ptr<const void> geomData_;
    dGeomID geom_;
    FewPointers<CollisionListener> listeners_;
    void* owner_ = nullptr;
};

} // namespace trelis
