/*
 * Ties an ODE geom to shared ownership of the mesh data it reads. The destructor and move
 * assignment both go through reset, which destroys the geom before letting go of the contents,
 * because the geom refers to that data without owning it.
 */
#include "resource/TriListGeom.h"

#include <stdexcept>
#include <utility>

namespace trelis {

TriListGeom::TriListGeom(dSpaceID space, std::shared_ptr<const CollisionMeshData> contents)
    : contents_(std::move(contents)) {
    if (!contents_) {
        throw std::invalid_argument("tri-list geom needs mesh contents");
    }
    geom_ = dCreateTriMesh(space, contents_->triListData(), nullptr, nullptr, nullptr);
}

TriListGeom::~TriListGeom() {
    reset();
}

TriListGeom::TriListGeom(TriListGeom&& other) noexcept
    : geom_(std::exchange(other.geom_, nullptr)), contents_(std::move(other.contents_)) {}

TriListGeom& TriListGeom::operator=(TriListGeom&& other) noexcept {
    // Without this test a self-move would destroy the geom it is meant to keep.
    if (this != &other) {
        reset();
        geom_ = std::exchange(other.geom_, nullptr);
        contents_ = std::move(other.contents_);
    }
    return *this;
}

void TriListGeom::reset() noexcept {
    if (geom_) {
        dGeomDestroy(geom_);
        geom_ = nullptr;
    }
    contents_.reset();
}

} // namespace trelis
