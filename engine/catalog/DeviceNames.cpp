/*
 * Turns format, device, multisample, vertex processing and present interval values into display
 * text. The functions share no state, so they can be called in any order. A value outside the
 * known set still gives a printable string, so callers need no check of their own. Format names
 * come from the device layer's name table, while the other names are spelled out here.
 */
#include "engine/catalog/DeviceNames.h"

#include "engine/catalog/VertexProcessing.h"
#include "platform/gpu/EnumNames.h"

#include <string_view>

namespace trelis {
namespace {

// Four formats the device has names for are not among those the catalog shows by name:
// they show as "Unknown format".
bool isNamedFormat(gpu::D3DFORMAT format) {
    switch (format) {
    case gpu::D3DFMT_R8G8_B8G8:
    case gpu::D3DFMT_G8R8_G8B8:
    case gpu::D3DFMT_D32F_LOCKABLE:
    case gpu::D3DFMT_D24FS8:
        return false;
    default:
        return true;
    }
}

std::string_view fullFormatName(gpu::D3DFORMAT format) {
    // enumName may return null for a value it does not know. The excluded formats take the same
    // null path, so both cases end in one fallback text.
    const char* name = isNamedFormat(format) ? gpu::enumName(format) : nullptr;
    return name ? name : "Unknown format";
}

} // namespace

std::string formatName(gpu::D3DFORMAT format, bool withPrefix) {
    const std::string_view name = fullFormatName(format);
    constexpr std::string_view prefix = "D3DFMT_";
    if (withPrefix)
        return std::string(name);
    // "D3DFMT_X8R8G8B8" has the prefix at 0 and is cut after its 7 characters to "X8R8G8B8".
    // "Unknown format" has no prefix and is returned whole.
    const auto at = name.find(prefix);
    return std::string(at == std::string_view::npos ? name : name.substr(at + prefix.size()));
}

std::string deviceTypeName(gpu::D3DDEVTYPE type) {
    switch (type) {
    case gpu::D3DDEVTYPE_HAL:
        return "Hardware accelerated";
    case gpu::D3DDEVTYPE_REF:
        return "Reference";
    case gpu::D3DDEVTYPE_SW:
        return "Software";
    default:
        return "Unknown";
    }
}

std::string multiSampleName(gpu::D3DMULTISAMPLE_TYPE type) {
    if (type == gpu::D3DMULTISAMPLE_NONE)
        return "None";
    if (type == gpu::D3DMULTISAMPLE_NONMASKABLE)
        return "Nonmaskable";
    // Types from 2 up have their sample count as enum value, so 4 gives "4 samples". The values 0
    // and 1 carry special meanings and must be handled before this test.
    if (type <= gpu::D3DMULTISAMPLE_16_SAMPLES)
        return std::to_string(type) + " samples";
    return "Unknown";
}

std::string vertexProcessingName(std::uint32_t type) {
    switch (type) {
    case SOFTWARE_VP:
        return "Software";
    case MIXED_VP:
        return "Mixed";
    case HARDWARE_VP:
        return "Hardware";
    case PURE_HARDWARE_VP:
        return "Pure hardware";
    default:
        return "Unknown";
    }
}

std::string presentIntervalName(std::uint32_t interval) {
    switch (interval) {
    case gpu::D3DPRESENT_INTERVAL_DEFAULT:
        return "Default";
    case gpu::D3DPRESENT_INTERVAL_ONE:
        return "One refresh";
    case gpu::D3DPRESENT_INTERVAL_TWO:
        return "Two refreshes";
    case gpu::D3DPRESENT_INTERVAL_THREE:
        return "Three refreshes";
    case gpu::D3DPRESENT_INTERVAL_FOUR:
        return "Four refreshes";
    case gpu::D3DPRESENT_INTERVAL_IMMEDIATE:
        return "Immediate";
    default:
        return "Unknown";
    }
}

} // namespace trelis
