#include "engine/catalog/DeviceNames.h"

#include "engine/catalog/VertexProcessing.h"

#include <string_view>

namespace trelis {
namespace {

std::string_view fullFormatName(gpu::D3DFORMAT format) {
    using namespace gpu;
    switch (format) {
    case D3DFMT_UNKNOWN: return "D3DFMT_UNKNOWN";
    case D3DFMT_R8G8B8: return "D3DFMT_R8G8B8";
    case D3DFMT_A8R8G8B8: return "D3DFMT_A8R8G8B8";
    case D3DFMT_X8R8G8B8: return "D3DFMT_X8R8G8B8";
    case D3DFMT_R5G6B5: return "D3DFMT_R5G6B5";
    case D3DFMT_X1R5G5B5: return "D3DFMT_X1R5G5B5";
    case D3DFMT_A1R5G5B5: return "D3DFMT_A1R5G5B5";
    case D3DFMT_A4R4G4B4: return "D3DFMT_A4R4G4B4";
    case D3DFMT_R3G3B2: return "D3DFMT_R3G3B2";
    case D3DFMT_A8: return "D3DFMT_A8";
    case D3DFMT_A8R3G3B2: return "D3DFMT_A8R3G3B2";
    case D3DFMT_X4R4G4B4: return "D3DFMT_X4R4G4B4";
    case D3DFMT_A2B10G10R10: return "D3DFMT_A2B10G10R10";
    case D3DFMT_A8B8G8R8: return "D3DFMT_A8B8G8R8";
    case D3DFMT_X8B8G8R8: return "D3DFMT_X8B8G8R8";
    case D3DFMT_G16R16: return "D3DFMT_G16R16";
    case D3DFMT_A2R10G10B10: return "D3DFMT_A2R10G10B10";
    case D3DFMT_A16B16G16R16: return "D3DFMT_A16B16G16R16";
    case D3DFMT_A8P8: return "D3DFMT_A8P8";
    case D3DFMT_P8: return "D3DFMT_P8";
    case D3DFMT_L8: return "D3DFMT_L8";
    case D3DFMT_A8L8: return "D3DFMT_A8L8";
    case D3DFMT_A4L4: return "D3DFMT_A4L4";
    case D3DFMT_V8U8: return "D3DFMT_V8U8";
    case D3DFMT_L6V5U5: return "D3DFMT_L6V5U5";
    case D3DFMT_X8L8V8U8: return "D3DFMT_X8L8V8U8";
    case D3DFMT_Q8W8V8U8: return "D3DFMT_Q8W8V8U8";
    case D3DFMT_V16U16: return "D3DFMT_V16U16";
    case D3DFMT_A2W10V10U10: return "D3DFMT_A2W10V10U10";
    case D3DFMT_UYVY: return "D3DFMT_UYVY";
    case D3DFMT_YUY2: return "D3DFMT_YUY2";
    case D3DFMT_DXT1: return "D3DFMT_DXT1";
    case D3DFMT_DXT2: return "D3DFMT_DXT2";
    case D3DFMT_DXT3: return "D3DFMT_DXT3";
    case D3DFMT_DXT4: return "D3DFMT_DXT4";
    case D3DFMT_DXT5: return "D3DFMT_DXT5";
    case D3DFMT_D16_LOCKABLE: return "D3DFMT_D16_LOCKABLE";
    case D3DFMT_D32: return "D3DFMT_D32";
    case D3DFMT_D15S1: return "D3DFMT_D15S1";
    case D3DFMT_D24S8: return "D3DFMT_D24S8";
    case D3DFMT_D24X8: return "D3DFMT_D24X8";
    case D3DFMT_D24X4S4: return "D3DFMT_D24X4S4";
    case D3DFMT_D16: return "D3DFMT_D16";
    case D3DFMT_L16: return "D3DFMT_L16";
    case D3DFMT_VERTEXDATA: return "D3DFMT_VERTEXDATA";
    case D3DFMT_INDEX16: return "D3DFMT_INDEX16";
    case D3DFMT_INDEX32: return "D3DFMT_INDEX32";
    case D3DFMT_Q16W16V16U16: return "D3DFMT_Q16W16V16U16";
    case D3DFMT_MULTI2_ARGB8: return "D3DFMT_MULTI2_ARGB8";
    case D3DFMT_R16F: return "D3DFMT_R16F";
    case D3DFMT_G16R16F: return "D3DFMT_G16R16F";
    case D3DFMT_A16B16G16R16F: return "D3DFMT_A16B16G16R16F";
    case D3DFMT_R32F: return "D3DFMT_R32F";
    case D3DFMT_G32R32F: return "D3DFMT_G32R32F";
    case D3DFMT_A32B32G32R32F: return "D3DFMT_A32B32G32R32F";
    case D3DFMT_CxV8U8: return "D3DFMT_CxV8U8";
    default: return "Unknown format";
    }
}

} // namespace

std::string formatName(gpu::D3DFORMAT format, bool withPrefix) {
    const std::string_view name = fullFormatName(format);
    constexpr std::string_view prefix = "D3DFMT_";
    if (withPrefix) return std::string(name);
    const auto at = name.find(prefix);
    return std::string(at == std::string_view::npos ? name : name.substr(at + prefix.size()));
}

std::string deviceTypeName(gpu::D3DDEVTYPE type) {
    switch (type) {
    case gpu::D3DDEVTYPE_HAL: return "Hardware accelerated";
    case gpu::D3DDEVTYPE_REF: return "Reference";
    case gpu::D3DDEVTYPE_SW: return "Software";
    default: return "Unknown";
    }
}

std::string multiSampleName(gpu::D3DMULTISAMPLE_TYPE type) {
    if (type == gpu::D3DMULTISAMPLE_NONE) return "None";
    if (type == gpu::D3DMULTISAMPLE_NONMASKABLE) return "Nonmaskable";
    if (type <= gpu::D3DMULTISAMPLE_16_SAMPLES) return std::to_string(type) + " samples";
    return "Unknown";
}

std::string vertexProcessingName(std::uint32_t type) {
    switch (type) {
    case SOFTWARE_VP: return "Software";
    case MIXED_VP: return "Mixed";
    case HARDWARE_VP: return "Hardware";
    case PURE_HARDWARE_VP: return "Pure hardware";
    default: return "Unknown";
    }
}

std::string presentIntervalName(std::uint32_t interval) {
    switch (interval) {
    case gpu::D3DPRESENT_INTERVAL_DEFAULT: return "Default";
    case gpu::D3DPRESENT_INTERVAL_ONE: return "One refresh";
    case gpu::D3DPRESENT_INTERVAL_TWO: return "Two refreshes";
    case gpu::D3DPRESENT_INTERVAL_THREE: return "Three refreshes";
    case gpu::D3DPRESENT_INTERVAL_FOUR: return "Four refreshes";
    case gpu::D3DPRESENT_INTERVAL_IMMEDIATE: return "Immediate";
    default: return "Unknown";
    }
}

} // namespace trelis
