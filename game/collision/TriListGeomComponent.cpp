/*
 * Builds a triangle geom over a mesh's contents and keeps those contents alive through the geom's
 * handle. Unflipped geoms share the contents with the mesh, while each flipped one gets its own
 * reversed copy.
 */
#include "game/collision/TriListGeomComponent.h"

#include "resource/CollisionMesh.h"
#include "resource/OdeRuntime.h"

#include <stdexcept>
#include <utility>

namespace trelis {

namespace {

std::shared_ptr<const CollisionMeshData> contentsFor(const CollisionMesh& mesh, bool flip) {
    const std::shared_ptr<const CollisionMeshData>& contents = mesh.contents();
    if (!contents) {
        throw std::invalid_argument("collision mesh has no triangles");
    }
    if (!flip) {
        return contents;
    }
    // Works on a copy because the contents are shared. Swapping the last two corners turns
    // triangle (0, 1, 2) into (0, 2, 1), which faces the other way.
    std::vector<std::int32_t> indices = contents->indices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::swap(indices[i + 1], indices[i + 2]);
    }
    return std::make_shared<const CollisionMeshData>(contents->vertices(), std::move(indices));
}

dGeomID createTriList(const CollisionMeshData& contents) {
    ensureOdeInitialised();
    return dCreateTriMesh(nullptr, contents.triListData(), nullptr, nullptr, nullptr);
}

} // namespace

TriListGeomComponent::TriListGeomComponent(const math::Matrix& parent, EntitySpace* spaceOwner,
                                           const CollisionMesh& mesh, bool flip)
    : TriListGeomComponent(parent, spaceOwner, contentsFor(mesh, flip), flip) {}

// Delegated to so that the geom and the handle get the same contents object. contents is copied
// rather than moved, as the order in which the base's arguments are evaluated is not fixed.
TriListGeomComponent::TriListGeomComponent(const math::Matrix& parent, EntitySpace* spaceOwner,
                                           std::shared_ptr<const CollisionMeshData> contents,
                                           bool flip)
    : GeomComponent(createTriList(*contents), contents, parent, spaceOwner), flip_(flip) {}

std::shared_ptr<const CollisionMeshData> TriListGeomComponent::contents() const {
    return std::static_pointer_cast<const CollisionMeshData>(handle().geomData());
}

} // namespace trelis
