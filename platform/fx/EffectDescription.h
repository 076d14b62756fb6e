#pragma once

#include "platform/fx/ParameterType.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fx {

// What an effect file declares, as the parser leaves it: names resolved to
// indices, state names to device state numbers, defaults to value bytes.
struct EffectDescription {
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        bool shared = false;
        std::vector<std::uint8_t> defaultValue; // valueSize(type) bytes, zeros without a default
        int line = 0;
    };

    enum class Stage { Vertex, Fragment };

    struct Program {
        std::string name;
        Stage stage = Stage::Vertex;
        std::string body;
        int firstLine = 0; // the line the body's first character is on
        int line = 0;
    };

    // A state value: the constant, or the current value of an int parameter.
    struct Value {
        std::uint32_t constant = 0;
        int parameter = -1;
    };

    struct StateAssignment {
        std::uint32_t state = 0;
        Value value;
        int line = 0;
    };

    struct SamplerBinding {
        std::uint32_t unit = 0;
        int parameter = -1; // a texture parameter
        std::vector<StateAssignment> states;
        int line = 0;
    };

    struct Pass {
        std::string name;
        std::vector<StateAssignment> states;
        std::vector<SamplerBinding> samplers;
        int vertexProgram = -1; // both or neither are set
        int fragmentProgram = -1;
        int line = 0;
    };

    struct Technique {
        std::string name;
        int glslVersion = 330; // the highest version its requirements name
        std::vector<Pass> passes;
        int line = 0;
    };

    struct Warning {
        int line = 0;
        std::string text;
    };

    std::vector<Parameter> parameters;
    std::vector<Program> programs;
    std::vector<Technique> techniques;
    std::vector<Warning> warnings;

    // The index of the parameter with this name, or -1.
    int findParameter(std::string_view name) const;
    int findProgram(std::string_view name) const;
};

} // namespace fx
