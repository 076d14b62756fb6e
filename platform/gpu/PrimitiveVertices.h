#pragma once

#include "platform/gpu/DeviceTypes.h"

#include <cstdint>

namespace gpu {

// Vertices (or indices) a draw of `count` primitives of a type reads; 0 for an unknown
// type.
std::uint64_t primitiveVertices(D3DPRIMITIVETYPE type, std::uint32_t count);

} // namespace gpu
