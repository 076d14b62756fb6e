#pragma once

#include "platform/gpu/DeviceTypes.h"

#include <string>

namespace gpu {

// What GetAdapterIdentifier reports: the texts cut to fit their fields (always
// terminated), every number 0.
D3DADAPTER_IDENTIFIER9 adapterIdentifier(const std::string& driver, const std::string& description,
                                         const std::string& deviceName);

} // namespace gpu
