#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>

namespace gpu::gl {

class DeviceState;
class GlStateCache;

// The built-in GLSL program that stands for the fixed-function pipeline: positions
// pre-transformed (render-target pixels, with the half-pixel offset of the customary
// pixel centres) or already in clip space, diffuse colour, texture stage 0 colour and
// alpha operations, alpha test.
class FixedFunctionProgram {
public:
    FixedFunctionProgram();
    ~FixedFunctionProgram();
    FixedFunctionProgram(const FixedFunctionProgram&) = delete;
    FixedFunctionProgram& operator=(const FixedFunctionProgram&) = delete;

    // False when the built-in shaders did not compile (a broken GL implementation).
    bool valid() const { return program_ != 0; }

    // Makes the program current and gives it the values of the coming draw.
    void use(GlStateCache& cache, const DeviceState& state, bool pretransformed, bool textured);

private:
    struct Values {
        std::int32_t pretransformed = -1;
        std::array<float, 4> viewport{};
        std::int32_t textured = -1;
        std::array<std::int32_t, 3> colorOp{};
        std::array<std::int32_t, 3> alphaOp{};
        std::uint32_t textureFactor = 0;
        std::int32_t alphaFunc = -1;
        float alphaRef = -1.0f;
    };

    GLuint program_ = 0;
    GLint pretransformed_ = -1;
    GLint viewport_ = -1;
    GLint textured_ = -1;
    GLint colorOp_ = -1;
    GLint alphaOp_ = -1;
    GLint textureFactor_ = -1;
    GLint alphaFunc_ = -1;
    GLint alphaRef_ = -1;
    Values sent_;
};

} // namespace gpu::gl
