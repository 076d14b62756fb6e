/*
 * Answers questions about a parameter type from one table, by index from the enum value and by
 * search from the name.
 */
#include "platform/fx/ParameterType.h"

#include <array>

namespace fx {

namespace {

struct TypeInfo {
    ParameterType type;
    std::string_view name;
    std::string_view glsl;
    std::size_t size;
};

// Rows must stand in the order of the ParameterType enumerators, because info uses the enum value
// as the index: Float4 is 3 and finds the fourth row.
constexpr std::array<TypeInfo, 7> kTypes{{
    {ParameterType::Float, "float", "float", 4},
    {ParameterType::Float2, "float2", "vec2", 8},
    {ParameterType::Float3, "float3", "vec3", 12},
    {ParameterType::Float4, "float4", "vec4", 16},
    {ParameterType::Float4x4, "float4x4", "mat4", 64},
    {ParameterType::Int, "int", "int", 4},
    {ParameterType::Texture, "texture", "sampler2D", sizeof(void*)},
}};

const TypeInfo& info(ParameterType type) {
    return kTypes[static_cast<std::size_t>(type)];
}

} // namespace

std::string_view typeName(ParameterType type) {
    return info(type).name;
}

std::string_view glslTypeName(ParameterType type) {
    return info(type).glsl;
}

std::size_t valueSize(ParameterType type) {
    return info(type).size;
}

std::optional<ParameterType> parameterTypeFromName(std::string_view name) {
    // Exact case: 'Float' gives nullopt.
    for (const TypeInfo& t : kTypes) {
        if (t.name == name)
            return t.type;
    }
    return std::nullopt;
}

} // namespace fx
