#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/EnumNames.h"
#include "platform/gpu/VertexFormat.h"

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
requires std::is_enum_v<Enum> std::string argumentText(Enum value) {
    const char* name = enumName(value);
    return name ? name : std::to_string(static_cast<std::uint64_t>(value));
}

// Arguments that take work to write are passed as these, so that nothing is written
// while the call log is off.

// Numbers a pointer and a count give: "[1, 0, 0.5]", or "null".
template <class T> struct ValueList {
    const T* values;
    std::uint32_t count;
};
// Rectangles a pointer and a count give: "{{x1, y1, x2, y2}, ...}", or "null".
struct RectList {
    const D3DRECT* rects;
    std::uint32_t count;
};

std::string argumentText(ValueList<float> list);
std::string argumentText(ValueList<std::int32_t> list);
std::string argumentText(RectList list);
// A vertex declaration: "{(0, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0), ...}", the
// end marker left out.
std::string argumentText(const D3DVERTEXELEMENT9* elements);

} // namespace gpu::recording
