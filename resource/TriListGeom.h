#pragma once

#include "resource/CollisionMeshData.h"

#include <ode/ode.h>

#include <memory>

namespace trelis {

// An ODE tri-list geom that owns the mesh contents it points into, so the
// contents outlive the geom whatever happens to the record it came from.
// Destroying the object destroys the geom. Movable, not copyable.
class TriListGeom {
public:
    TriListGeom() = default;
    // Creates the geom in `space` (may be none) over `contents` (not null).
    TriListGeom(dSpaceID space, std::shared_ptr<const CollisionMeshData> contents);
    ~TriListGeom();
    TriListGeom(TriListGeom&& other) noexcept;
    TriListGeom& operator=(TriListGeom&& other) noexcept;
    TriListGeom(const TriListGeom&) = delete;
    TriListGeom& operator=(const TriListGeom&) = delete;

    dGeomID id() const noexcept { return geom_; }
    const std::shared_ptr<const CollisionMeshData>& contents() const noexcept { return contents_; }

private:
    void reset() noexcept;

    dGeomID geom_ = nullptr;
    std::shared_ptr<const CollisionMeshData> contents_;
};

} // namespace trelis
