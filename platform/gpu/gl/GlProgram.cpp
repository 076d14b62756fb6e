/*
 * Owns a linked GL program and writes its uniforms after checking each write against a table read
 * once from GL. Construction fills the table, keyed by location. Each setter then passes through
 * prepareSet, which validates the request, makes the context current and puts the program in use
 * before the matching glUniform call.
 */
#include "platform/gpu/gl/GlProgram.h"

#include "platform/gpu/gl/GlDevice.h"
#include "platform/gpu/gl/LinkGlsl.h"

#include <vector>

namespace gpu::gl {

namespace {

// Floats (or ints) one element of a uniform type takes; 0 for other types.
std::uint32_t floatComponents(GLenum type) {
    switch (type) {
    case GL_FLOAT:
        return 1;
    case GL_FLOAT_VEC2:
        return 2;
    case GL_FLOAT_VEC3:
        return 3;
    case GL_FLOAT_VEC4:
    case GL_FLOAT_MAT2:
        return 4;
    case GL_FLOAT_MAT3:
        return 9;
    case GL_FLOAT_MAT4:
        return 16;
    default:
        return 0;
    }
}

// Samplers count as one int because GL sets them to a texture unit number through glUniform1iv.
std::uint32_t intComponents(GLenum type) {
    switch (type) {
    case GL_INT:
    case GL_BOOL:
    case GL_SAMPLER_2D:
    case GL_SAMPLER_3D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_2D_SHADOW:
        return 1;
    case GL_INT_VEC2:
    case GL_BOOL_VEC2:
        return 2;
    case GL_INT_VEC3:
    case GL_BOOL_VEC3:
        return 3;
    case GL_INT_VEC4:
    case GL_BOOL_VEC4:
        return 4;
    default:
        return 0;
    }
}

} // namespace

// When linkGlsl returns 0 no object is created. Otherwise the new GlProgram takes over the GL name
// and deletes it in its destructor.
GlProgram* GlProgram::create(GlDevice& device, const char* vertexGlsl, const char* fragmentGlsl,
                             std::string& log) {
    const GLuint program = linkGlsl(vertexGlsl, fragmentGlsl, log);
    return program != 0 ? new GlProgram(device, program) : nullptr;
}

// readUniforms calls GL directly, so the context must already be current here.
GlProgram::GlProgram(GlDevice& device, GLuint name) : GlChild(device, false), name_(name) {
    readUniforms();
}

GlProgram::~GlProgram() {
    if (!device().makeCurrent())
        return;
    // Goes before the delete: GL keeps a deleted program alive while it is in use, and the cache
    // must not hold a name that GL may hand out again.
    device().cache().forgetProgram(name_);
    glDeleteProgram(name_);
}

void GlProgram::readUniforms() {
    GLint count = 0;
    glGetProgramiv(name_, GL_ACTIVE_UNIFORMS, &count);
    GLint maxLength = 0;
    glGetProgramiv(name_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    // The length GL reports includes the terminator; the extra byte keeps the buffer non-empty
    // when a program has no uniforms and the length is 0.
    std::vector<char> nameBuffer(static_cast<std::size_t>(maxLength) + 1);
    for (GLint index = 0; index < count; ++index) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(name_, static_cast<GLuint>(index), maxLength, nullptr, &size, &type,
                           nameBuffer.data());
        // GL lists an array once, as its name followed by [0] with the element count in size. The
        // suffix is removed so that a name can be built for each element.
        std::string uniformName(nameBuffer.data());
        const bool isArray =
            uniformName.size() > 3 && uniformName.compare(uniformName.size() - 3, 3, "[0]") == 0;
        if (isArray)
            uniformName.resize(uniformName.size() - 3);
        // A four-element array gives entries with 4, 3, 2 and 1 elements left, so a write may
        // start at any element. Other uniforms have size 1 and pass once.
        for (GLint element = 0; element < size; ++element) {
            const std::string elementName =
                isArray ? uniformName + "[" + std::to_string(element) + "]" : uniformName;
            const GLint location = glGetUniformLocation(name_, elementName.c_str());
            // Active uniforms without a location, such as uniform block members, report -1 and are
            // left out.
            if (location >= 0)
                uniforms_[location] = {type, static_cast<std::uint32_t>(size - element)};
        }
    }
}

const GlProgram::Uniform* GlProgram::uniformAt(int location) const {
    auto found = uniforms_.find(location);
    return found == uniforms_.end() ? nullptr : &found->second;
}

int GlProgram::GetUniformLocation(const char* uniformName) {
    if (!uniformName || !device().makeCurrent())
        return -1;
    return glGetUniformLocation(name_, uniformName);
}

// For the second element of a vec4[4], three elements are left: 12 floats pass as 3 elements, 16
// are refused as too many, and 10 are refused because they do not fill whole vectors.
GlProgram::Target GlProgram::prepareSet(int location, const void* values, std::uint32_t count,
                                        std::uint32_t (*componentsOf)(GLenum)) {
    const Uniform* uniform = uniformAt(location);
    if (!uniform || !values)
        return {D3DERR_INVALIDCALL};
    const std::uint32_t components = componentsOf(uniform->type);
    // The zero test must come first, as it guards the modulo and division. Zero components means
    // that the setter does not suit the uniform's type, for example SetFloats on a sampler.
    if (components == 0 || count == 0 || count % components != 0 ||
        count / components > uniform->elementsLeft)
        return {D3DERR_INVALIDCALL};
    if (!device().makeCurrent())
        return {D3DERR_DEVICELOST};
    // glUniform calls write to the program in use, not to a named one.
    device().cache().useProgram(name_);
    return {D3D_OK, uniform->type, components, static_cast<GLsizei>(count / components)};
}

HRESULT GlProgram::SetFloats(int location, const float* values, std::uint32_t count) {
    // GetUniformLocation gives -1 for a name that is not active, so writing to a uniform the
    // linker removed succeeds without effect.
    if (location == -1)
        return D3D_OK;
    const Target target = prepareSet(location, values, count, floatComponents);
    if (FAILED(target.result))
        return target.result;
    const GLsizei elements = target.elements;
    // Selects by type, not component count, because GL_FLOAT_VEC2 arrays aside, GL_FLOAT_VEC4 and
    // GL_FLOAT_MAT2 both take four floats but need different calls.
    switch (target.type) {
    case GL_FLOAT:
        glUniform1fv(location, elements, values);
        break;
    case GL_FLOAT_VEC2:
        glUniform2fv(location, elements, values);
        break;
    case GL_FLOAT_VEC3:
        glUniform3fv(location, elements, values);
        break;
    case GL_FLOAT_VEC4:
        glUniform4fv(location, elements, values);
        break;
    // Matrices arrive row by row; transposing makes GLSL see the same matrix.
    case GL_FLOAT_MAT2:
        glUniformMatrix2fv(location, elements, GL_TRUE, values);
        break;
    case GL_FLOAT_MAT3:
        glUniformMatrix3fv(location, elements, GL_TRUE, values);
        break;
    // Only GL_FLOAT_MAT4 gets here; prepareSet has refused the types floatComponents does not
    // know.
    default:
        glUniformMatrix4fv(location, elements, GL_TRUE, values);
        break;
    }
    return D3D_OK;
}

HRESULT GlProgram::SetInts(int location, const std::int32_t* values, std::uint32_t count) {
    if (location == -1)
        return D3D_OK;
    const Target target = prepareSet(location, values, count, intComponents);
    if (FAILED(target.result))
        return target.result;
    const GLsizei elements = target.elements;
    // The component count is enough here, since int, bool and sampler uniforms of one width share
    // the same call.
    switch (target.components) {
    case 1:
        glUniform1iv(location, elements, values);
        break;
    case 2:
        glUniform2iv(location, elements, values);
        break;
    case 3:
        glUniform3iv(location, elements, values);
        break;
    default:
        glUniform4iv(location, elements, values);
        break;
    }
    return D3D_OK;
}

} // namespace gpu::gl
