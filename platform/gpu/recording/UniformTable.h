#pragma once

#include "platform/gpu/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gpu::recording {

// The uniforms a pair of GLSL sources declares ("uniform <type> <name>[<n>];"), with
// locations given in declaration order (one per array element, as GL numbers them)
// and the values last set. A uniform declared in both sources is one uniform.
class UniformTable {
public:
    enum class Kind { Float, Int, Sampler };

    struct Uniform {
        std::string name;
        Kind kind;
        std::uint32_t components; // per element: 1 to 4, 4 for mat2, 9 for mat3, 16 for mat4
        std::uint32_t arraySize;  // 1 when not an array
        int firstLocation;
        std::vector<float> floats;      // Kind::Float: components x arraySize values
        std::vector<std::int32_t> ints; // Kind::Int and Kind::Sampler
    };

    UniformTable(const std::string& vertexSource, const std::string& fragmentSource);

    const std::vector<Uniform>& uniforms() const { return uniforms_; }
    const Uniform* find(const std::string& name) const;

    // "name" or "name[i]"; -1 for a name the sources do not declare.
    int location(const std::string& name) const;
    // "name" or "name[i]" of a location; the number itself for an unknown one.
    std::string nameOf(int location) const;

    // The setters of Program: location -1 is ignored; D3DERR_INVALIDCALL for an unknown
    // location, a uniform of the other kind, or a count that is not a whole number of
    // elements or does not fit.
    HRESULT setFloats(int location, const float* values, std::uint32_t count);
    HRESULT setInts(int location, const std::int32_t* values, std::uint32_t count);

private:
    struct Slot {
        Uniform* uniform;
        std::uint32_t element;
    };
    void parse(const std::string& source);
    std::optional<Slot> slot(int location);

    std::vector<Uniform> uniforms_;
    int nextLocation_ = 0;
};

} // namespace gpu::recording
