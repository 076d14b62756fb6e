/*
 * Loads mesh files for the base class, which calls loadObject on a first request, on device
 * creation and on reload; failLoad raises, so the success line is written for loaded meshes only.
 */
#include "resource/MeshBundle.h"

#include "engine/records/CurrentDevice.h"
#include "platform/asset/LoadMesh.h"
#include "resource/ResourceLog.h"

namespace trelis {

MeshBundle::MeshBundle(std::string directory) : FileObjectBundle(std::move(directory)) {}

asset::Mesh* MeshBundle::loadObject(const std::string& name) {
    asset::Mesh* mesh = nullptr;
    const gpu::HRESULT result = asset::loadMeshFromX(
        filePath(name).c_str(), asset::D3DXMESH_MANAGED, currentDevice(), &mesh);
    if (gpu::FAILED(result)) {
        failLoad(result, "failed to load mesh " + quoted(name));
    }
    reportLoaded("mesh", name);
    return mesh;
}

} // namespace trelis
