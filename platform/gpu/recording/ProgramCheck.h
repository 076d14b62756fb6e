#pragma once

#include "platform/gpu/recording/Catalog.h"

#include <string>

namespace gpu::recording {

// What the recording device's stand-in compiler says about a pair of GLSL sources.
struct ProgramCheck {
    bool compiles = false;
    // As the GL device writes it: per failing stage a line "vertex shader:" or
    // "fragment shader:", then one line per error, "0:<line>(1): error: <message>";
    // empty when the sources compile.
    std::string log;

    // A source fails when it is empty, has no "#version" line or asks for a version
    // above the device's, holds an "#error" line, or uses a word of the device's
    // missing features (outside comments). Lines are counted as GLSL does, "#line"
    // directives included.
    static ProgramCheck of(const std::string& vertexSource, const std::string& fragmentSource,
                           const DeviceTypeConfig& device);
};

} // namespace gpu::recording
