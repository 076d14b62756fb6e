/*
 * Builds the program text in the order GLSL needs: #version first, uniforms before the body that
 * uses them.
 */
#include "platform/fx/ProgramSource.h"

namespace fx {

std::string programSource(const EffectDescription& description, int program, int glslVersion) {
    const EffectDescription::Program& source =
        description.programs[static_cast<std::size_t>(program)];
    std::string text = "#version " + std::to_string(glslVersion) + " core\n";
    for (const EffectDescription::Parameter& parameter : description.parameters)
        text +=
            "uniform " + std::string(glslTypeName(parameter.type)) + " " + parameter.name + ";\n";
    // In GLSL 330 and later, #line n gives the following line the number n, so firstLine needs no
    // adjustment.
    text += "#line " + std::to_string(source.firstLine) + "\n";
    text += source.body;
    text += "\n";
    return text;
}

} // namespace fx
