/*
 * Loads collision meshes from files into records and refills those records in place. First loads
 * and reloads both go through fill, which builds the complete new contents before it assigns them,
 * so a failed read or check never leaves a record half changed.
 */
#include "resource/CollisionMeshBundle.h"

#include "platform/asset/AssetResult.h"
#include "platform/asset/CollisionGeometry.h"
#include "resource/ResourceLog.h"

#include <exception>
#include <stdexcept>

namespace trelis {

CollisionMeshBundle::CollisionMeshBundle(std::string directory)
    : ResourceBundle(std::move(directory)) {}

void CollisionMeshBundle::reload() {
    std::exception_ptr failure;
    for (const auto& [name, mesh] : entries()) {
        try {
            fill(name, *mesh);
        } catch (const std::exception&) {
            // The stored pointer keeps the first error with its own type for the rethrow after the
            // loop.
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

std::unique_ptr<CollisionMesh> CollisionMeshBundle::loadResource(const std::string& name) {
    auto mesh = std::make_unique<CollisionMesh>();
    // A failure here destroys the new record, so the caller receives none.
    fill(name, *mesh);
    return mesh;
}

void CollisionMeshBundle::fill(const std::string& name, CollisionMesh& mesh) const {
    const std::string failure = "failed to load mesh " + quoted(name);
    asset::CollisionGeometry geometry;
    const gpu::HRESULT result = asset::CollisionGeometry::readXFile(filePath(name), geometry);
    if (gpu::FAILED(result)) {
        failLoad(result, failure);
    }
    std::shared_ptr<const CollisionMeshData> contents;
    try {
        // The constructor rejects unusable arrays with std::invalid_argument; the catch turns that
        // into the same kind of load failure as an unreadable file.
        contents = std::make_shared<const CollisionMeshData>(std::move(geometry.positions),
                                                             std::move(geometry.indices));
    } catch (const std::invalid_argument&) {
        failLoad(asset::D3DXERR_INVALIDDATA, failure);
    }
    mesh.assign(std::move(contents));
    reportLoaded("collision mesh", name);
}

} // namespace trelis
