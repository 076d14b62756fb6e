#pragma once

#include "platform/gpu/Program.h"
#include "platform/gpu/gl/GlChild.h"

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace gpu::gl {

// A linked GLSL program with the table of its uniforms (by location).
class GlProgram final : public GlChild<Program> {
public:
    // Compiles and links; null (with the messages in log) on failure.
    static GlProgram* create(GlDevice& device, const char* vertexGlsl, const char* fragmentGlsl,
                             std::string& log);
    ~GlProgram() override;

    int GetUniformLocation(const char* name) override;
    HRESULT SetFloats(int location, const float* values, std::uint32_t count) override;
    HRESULT SetInts(int location, const std::int32_t* values, std::uint32_t count) override;

    GLuint name() const { return name_; }

private:
    struct Uniform {
        GLenum type;
        std::uint32_t elementsLeft; // array elements from this location to the array's end
    };

    // What a setter writes to: the uniform's type, components per element and the number
    // of elements the values fill; result D3D_OK when they may be written.
    struct Target {
        HRESULT result;
        GLenum type = 0;
        std::uint32_t components = 0;
        GLsizei elements = 0;
    };

    GlProgram(GlDevice& device, GLuint name);
    void readUniforms();
    const Uniform* uniformAt(int location) const;
    // The checks and set-up of every setter: the uniform at location takes count values (a
    // whole number of its elements, within the array); the context is made current and
    // the program used.
    Target prepareSet(int location, const void* values, std::uint32_t count,
                      std::uint32_t (*componentsOf)(GLenum));

    GLuint name_;
    std::unordered_map<int, Uniform> uniforms_;
};

} // namespace gpu::gl
