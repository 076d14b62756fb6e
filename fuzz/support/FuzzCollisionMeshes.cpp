/*
 * Stands in for mesh loading in the fuzz targets: a name's ending alone decides between a throw
 * and a new mesh over one shared triangle.
 */
#include "fuzz/support/FuzzCollisionMeshes.h"

#include "engine/console/EDXError.h"
#include "resource/CollisionMeshData.h"

#include <cstdint>
#include <vector>

namespace fuzzsupport {

FuzzCollisionMeshes::FuzzCollisionMeshes() : ResourceBundle("memory/") {}

std::unique_ptr<trelis::CollisionMesh> FuzzCollisionMeshes::loadResource(const std::string& name) {
    if (!name.ends_with(".x"))
        trelis::throwDXError(static_cast<std::int32_t>(0x88760B59),
                             "failed to load mesh '" + name + "'");
    // Made once, on the first accepted name: a right triangle in the plane x = 0 with legs of 4,
    // from -1 to 3 along y and z.
    static const auto triangle = std::make_shared<const trelis::CollisionMeshData>(
        std::vector<float>{0, -1, -1, 0, 3, -1, 0, -1, 3}, std::vector<std::int32_t>{0, 1, 2});
    auto mesh = std::make_unique<trelis::CollisionMesh>();
    mesh->assign(triangle);
    return mesh;
}

} // namespace fuzzsupport
