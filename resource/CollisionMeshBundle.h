#pragma once

#include "engine/records/ProcessWide.h"
#include "resource/CollisionMesh.h"
#include "resource/ReloadableBundle.h"
#include "resource/ResourceBundle.h"

#include <memory>
#include <string>

namespace trelis {

// Collision meshes read from ".x" files: only the triangles' positions and
// indices, with their ODE tri-list data. No device is needed. The same file
// can also be held by the MeshBundle as a drawable mesh.
class CollisionMeshBundle : public ResourceBundle<CollisionMesh>,
                            public ReloadableBundle,
                            public ProcessWide<CollisionMeshBundle> {
public:
    explicit CollisionMeshBundle(std::string directory);

    // Fills every record again from its file, in name order and in place. A
    // record whose file fails keeps its previous contents; every record is
    // tried, then the first failure passes out.
    void reload() override;

protected:
    std::unique_ptr<CollisionMesh> loadResource(const std::string& name) override;

private:
    // Reads the file into the record, or writes "failed to load mesh '<name>'"
    // on "error" and raises, leaving the record as it was.
    void fill(const std::string& name, CollisionMesh& mesh) const;
};

} // namespace trelis
