#pragma once

#include "platform/gpu/DeviceTypes.h"

#include <cstdint>
#include <string>

namespace trelis {

// The names under which formats and device options are shown in the frame
// statistics and the settings dialog.

// "D3DFMT_X8R8G8B8" (or "X8R8G8B8" without the prefix); "Unknown format" for
// a value without a name.
std::string formatName(gpu::D3DFORMAT format, bool withPrefix);

// "Hardware accelerated", "Reference", "Software", else "Unknown".
std::string deviceTypeName(gpu::D3DDEVTYPE type);

// "None", "Nonmaskable", "2 samples" to "16 samples", else "Unknown".
std::string multiSampleName(gpu::D3DMULTISAMPLE_TYPE type);

// "Software", "Mixed", "Hardware", "Pure hardware", else "Unknown".
std::string vertexProcessingName(std::uint32_t type);

// "Default", "One refresh" ... "Four refreshes", "Immediate", else "Unknown".
std::string presentIntervalName(std::uint32_t interval);

} // namespace trelis
