#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/Format.h"

#include <vector>

namespace gpu {

// The modes of a list that are in one format, in list order: what GetAdapterModeCount
// counts and EnumAdapterModes numbers.
std::vector<D3DDISPLAYMODE> modesInFormat(const std::vector<D3DDISPLAYMODE>& modes,
                                          D3DFORMAT format);

} // namespace gpu
