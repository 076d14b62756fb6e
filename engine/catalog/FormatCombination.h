#pragma once

#include "platform/gpu/DeviceTypes.h"

#include <cstdint>
#include <vector>

namespace trelis {

// One usable pairing of adapter format, back-buffer format and windowed or
// full-screen use on a device type, with the options that go with it. Every
// list keeps the order in which its entries were found.
struct FormatCombination {
    // A depth/stencil format and a multisample type that cannot be used together.
    struct Conflict {
        gpu::D3DFORMAT depthStencilFormat;
        gpu::D3DMULTISAMPLE_TYPE multiSampleType;
        bool operator==(const Conflict&) const = default;
    };

    std::uint32_t adapterOrdinal = 0;
    gpu::D3DDEVTYPE deviceType = gpu::D3DDEVTYPE_HAL;
    gpu::D3DFORMAT adapterFormat = gpu::D3DFMT_UNKNOWN;
    gpu::D3DFORMAT backBufferFormat = gpu::D3DFMT_UNKNOWN;
    bool windowed = false;

    std::vector<gpu::D3DFORMAT> depthStencilFormats;
    std::vector<gpu::D3DMULTISAMPLE_TYPE> multiSampleTypes;
    std::vector<std::uint32_t> multiSampleQualities; // quality levels, one per type
    std::vector<Conflict> conflicts;
    std::vector<std::uint32_t> vertexProcessingTypes; // VertexProcessingType values
    std::vector<std::uint32_t> presentIntervals;      // D3DPRESENT_INTERVAL_ values
};

} // namespace trelis
