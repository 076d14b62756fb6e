#pragma once

#include "platform/gpu/DeviceChild.h"

#include <cstdint>

namespace gpu {

// A linked pair of GLSL vertex and fragment shaders (see Device::CreateProgram).
//
// Uniform values belong to the program and persist until set again; they reach the
// GPU at the next draw that uses the program. A location comes from
// GetUniformLocation; -1 (a uniform the program does not have or does not use) is
// accepted by the setters and ignored.
//
// Matrices: a float4x4 uniform takes its 16 floats row by row (the memory order of
// the engine's row-vector matrices) and GLSL sees that same matrix, so for a
// row-vector matrix M, `vec4(p, 1.0) * M` computes p x M as the engine does.
//
// Samplers: a sampler2D uniform holds the sampler unit it reads; give it with
// SetInts (one value); the texture comes from Device::SetTexture of that unit and
// the filtering from Device::SetSamplerState of that unit.
class Program : public DeviceChild {
public:
    virtual int GetUniformLocation(const char* name) = 0;
    // Sets float, vec2, vec3, vec4 or mat4 uniforms, or arrays of them starting at the
    // location: count floats in all, a whole number of elements and no more than the
    // array holds past the location. Fails with D3DERR_INVALIDCALL for an unknown
    // location, a sampler or int uniform, or a count that does not fit.
    virtual HRESULT SetFloats(int location, const float* values, std::uint32_t count) = 0;
    // Sets int or sampler uniforms (or arrays of them) the same way.
    virtual HRESULT SetInts(int location, const std::int32_t* values, std::uint32_t count) = 0;

    // The same by name (an unknown name is ignored, as location -1).
    HRESULT SetFloatsByName(const char* name, const float* values, std::uint32_t count) {
        return SetFloats(GetUniformLocation(name), values, count);
    }
    HRESULT SetIntsByName(const char* name, const std::int32_t* values, std::uint32_t count) {
        return SetInts(GetUniformLocation(name), values, count);
    }
};

} // namespace gpu
