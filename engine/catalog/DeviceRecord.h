#pragma once

#include "engine/catalog/FormatCombination.h"
#include "platform/gpu/Caps.h"

#include <memory>
#include <vector>

namespace trelis {

// One device type of an adapter with the format combinations it can use.
struct DeviceRecord {
    std::uint32_t adapterOrdinal = 0;
    gpu::D3DDEVTYPE deviceType = gpu::D3DDEVTYPE_HAL;
    gpu::D3DCAPS9 caps;
    std::vector<std::unique_ptr<FormatCombination>> formatCombinations;
};

} // namespace trelis
