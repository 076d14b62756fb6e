#pragma once

#include "resource/CollisionMeshData.h"

#include <ode/ode.h>

#include <memory>
#include <optional>

// A tri-list geom over collision mesh contents, holding them while it lives,
// as the collision code does.
class TriListGeom {
public:
    explicit TriListGeom(std::shared_ptr<const trelis::CollisionMeshData> contents)
        : contents_(std::move(contents)),
          geom_(dCreateTriMesh(nullptr, contents_->triListData(), nullptr, nullptr, nullptr)) {}
    ~TriListGeom() { dGeomDestroy(geom_); }
    TriListGeom(const TriListGeom&) = delete;
    TriListGeom& operator=(const TriListGeom&) = delete;

    // The height at which a ray straight down from (x, 50, z) meets the geom, if it does.
    std::optional<double> heightBelow(double x, double z) const {
        dGeomID ray = dCreateRay(nullptr, 100.0);
        dGeomRaySet(ray, x, 50.0, z, 0.0, -1.0, 0.0);
        dGeomRaySetClosestHit(ray, 1);
        dContactGeom contact{};
        const int count = dCollide(ray, geom_, 1, &contact, sizeof(contact));
        dGeomDestroy(ray);
        return count == 0 ? std::nullopt : std::optional<double>(contact.pos[1]);
    }

private:
    std::shared_ptr<const trelis::CollisionMeshData> contents_;
    dGeomID geom_;
};
