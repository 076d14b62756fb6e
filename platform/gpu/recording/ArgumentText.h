#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/VertexFormat.h"
#include "platform/gpu/recording/EnumNames.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace os {
class Window;
struct Rect;
} // namespace os

namespace gpu {
class Object;
}

namespace gpu::recording {

// A flag word or colour, written in hexadecimal ("0x2000"; 0 as "0").
struct Hex {
    std::uint32_t value;
};

// How call arguments are written in the call log: numbers in decimal, flags and
// colours in hexadecimal, enumerations by their enumerator name, objects by label
// ("Texture#3", "null"), structures in braces.
std::string argumentText(std::uint32_t value);
std::string argumentText(std::int32_t value);
std::string argumentText(bool value);
std::string argumentText(float value);
std::string argumentText(Hex value);
std::string argumentText(const std::string& text);
std::string argumentText(const char* text);
std::string argumentText(const gpu::Object* object);
std::string argumentText(const os::Window* window);
std::string argumentText(const os::Rect* rect);
std::string argumentText(const D3DVIEWPORT9* viewport);
std::string argumentText(const D3DPRESENT_PARAMETERS* parameters);

template <class Enum>
    requires std::is_enum_v<Enum>
std::string argumentText(Enum value)
{
    const char* name = enumName(value);
    return name ? name : std::to_string(static_cast<std::uint64_t>(value));
}

// "{(0, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0), ...}", end marker left out.
std::string elementsText(const D3DVERTEXELEMENT9* elements);
// "[1, 0, 0.5]".
std::string valuesText(const float* values, std::uint32_t count);
std::string valuesText(const std::int32_t* values, std::uint32_t count);
// "null", or "{{x1, y1, x2, y2}, ...}".
std::string rectsText(const D3DRECT* rects, std::uint32_t count);

} // namespace gpu::recording
