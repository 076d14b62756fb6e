#pragma once

#include "resource/CollisionMesh.h"
#include "resource/ResourceBundle.h"

#include <memory>
#include <string>

namespace fuzzsupport {

// Collision meshes without files: every name is one triangle, except names
// that do not end in ".x", which fail as a mesh that cannot be loaded.
class FuzzCollisionMeshes : public trelis::ResourceBundle<trelis::CollisionMesh> {
public:
    FuzzCollisionMeshes();

protected:
    std::unique_ptr<trelis::CollisionMesh> loadResource(const std::string& name) override;
};

} // namespace fuzzsupport
