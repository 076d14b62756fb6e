#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace fx {

// The types an effect parameter can have.
enum class ParameterType { Float, Float2, Float3, Float4, Float4x4, Int, Texture };

// The name in effect files ("float4x4").
std::string_view typeName(ParameterType type);
// The GLSL uniform type ("mat4").
std::string_view glslTypeName(ParameterType type);
// The bytes of a value: 4 per float or int, a texture is the bytes of a texture pointer.
std::size_t valueSize(ParameterType type);
std::optional<ParameterType> parameterTypeFromName(std::string_view name);

} // namespace fx
