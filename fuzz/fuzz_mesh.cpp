// The ".x" mesh reader on any file, into a mesh on a recording device.
#include "fuzz/support/FuzzDevice.h"
#include "fuzz/support/FuzzInputFolder.h"

#include "platform/asset/LoadMesh.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzsupport::FuzzInputFolder folder;
    auto& device = fuzzsupport::FuzzDevice::instance();
    const std::string path = folder.write("mesh.x", data, size);
    asset::Mesh* mesh = nullptr;
    std::uint32_t materials = 0;
    if (gpu::SUCCEEDED(asset::loadMeshFromX(path.c_str(), asset::D3DXMESH_MANAGED, device.device(),
                                            &mesh, &materials)))
        mesh->Release();
    device.forgetCalls();
    return 0;
}
