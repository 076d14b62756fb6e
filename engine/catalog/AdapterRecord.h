#pragma once

#include "engine/catalog/DeviceRecord.h"
#include "platform/gpu/DeviceTypes.h"

#include <memory>
#include <vector>

namespace trelis {

// One adapter: its identifier (the Description is its display name), its
// usable full-screen display modes in the order found, and its device types.
struct AdapterRecord {
    std::uint32_t adapterOrdinal = 0;
    gpu::D3DADAPTER_IDENTIFIER9 identifier;
    std::vector<gpu::D3DDISPLAYMODE> displayModes;
    std::vector<std::unique_ptr<DeviceRecord>> deviceRecords;
};

} // namespace trelis
