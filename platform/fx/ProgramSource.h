#pragma once

#include "platform/fx/EffectDescription.h"

#include <string>

namespace fx {

// The GLSL handed to the device for one program of an effect: the version line,
// one uniform per parameter, a #line directive so that compiler messages give
// the lines of the effect file, then the program's body.
std::string programSource(const EffectDescription& description, int program, int glslVersion);

} // namespace fx
