#pragma once

#include "game/collision/GeomComponent.h"

#include <memory>

namespace trelis {

class CollisionMesh;
class CollisionMeshData;

// A triangle-mesh geom over the contents a collision mesh has at construction; it keeps
// those contents alive, so a later reload of the mesh never pulls them from under it.
// With flip the triangles' winding is reversed, for entities drawn mirrored: their
// contacts then report the normals of the mirrored surface.
class TriListGeomComponent : public GeomComponent {
public:
    // Throws std::invalid_argument when the mesh has no contents.
    TriListGeomComponent(const math::Matrix& parent, EntitySpace* spaceOwner,
                         const CollisionMesh& mesh, bool flip);

    bool flip() const { return flip_; }
    // The mesh contents the geom points into (held by the handle as its geom data).
    std::shared_ptr<const CollisionMeshData> contents() const;

private:
    TriListGeomComponent(const math::Matrix& parent, EntitySpace* spaceOwner,
                         std::shared_ptr<const CollisionMeshData> contents, bool flip);

    bool flip_;
};

} // namespace trelis
