#pragma once

#include "platform/gpu/DeviceTypes.h"

#include <cstdint>

namespace trelis {

struct AdapterRecord;
struct DeviceRecord;
struct FormatCombination;

// One block of the device settings (windowed or full-screen): the catalog
// records chosen and the options taken from them.
struct DeviceModeSettings {
    const AdapterRecord* adapter = nullptr;
    const DeviceRecord* device = nullptr;
    const FormatCombination* combination = nullptr;
    gpu::D3DDISPLAYMODE displayMode;
    gpu::D3DFORMAT depthStencilFormat = gpu::D3DFMT_UNKNOWN;
    gpu::D3DMULTISAMPLE_TYPE multiSampleType = gpu::D3DMULTISAMPLE_NONE;
    std::uint32_t multiSampleQuality = 0;
    std::uint32_t vertexProcessing = 0; // VertexProcessingType
    std::uint32_t presentInterval = gpu::D3DPRESENT_INTERVAL_DEFAULT;
};

} // namespace trelis
