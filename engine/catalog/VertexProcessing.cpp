/*
 * Translates the catalog's vertex processing values into Direct3D device creation flags.
 */
#include "engine/catalog/VertexProcessing.h"

#include "platform/gpu/DeviceTypes.h"

namespace trelis {

std::uint32_t behaviorFlagsOf(std::uint32_t vertexProcessing) {
    switch (vertexProcessing) {
    case SOFTWARE_VP:
        return gpu::D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    case MIXED_VP:
        return gpu::D3DCREATE_MIXED_VERTEXPROCESSING;
    case HARDWARE_VP:
        return gpu::D3DCREATE_HARDWARE_VERTEXPROCESSING;
    case PURE_HARDWARE_VP:
        // Direct3D accepts the pure device flag only together with hardware vertex processing, so
        // both bits are set.
        return gpu::D3DCREATE_HARDWARE_VERTEXPROCESSING | gpu::D3DCREATE_PUREDEVICE;
    default:
        return 0;
    }
}

} // namespace trelis
