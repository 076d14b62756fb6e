#include "platform/gpu/gl/LinkGlsl.h"

namespace gpu::gl {

namespace {

// The info log of a shader or program, read with the matching pair of GL calls.
std::string infoLog(GLuint object, PFNGLGETSHADERIVPROC getValue,
                    PFNGLGETSHADERINFOLOGPROC getLog) {
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        getLog(object, length, nullptr, text.data());
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

// Adds messages (if any) to log under a heading, ending in a line break.
void appendMessages(std::string& log, const std::string& heading, const std::string& messages) {
    if (!messages.empty())
        log += heading + ":\n" + messages + (messages.back() == '\n' ? "" : "\n");
}

// Compiles one stage; 0 on failure, with the messages appended to log.
GLuint compile(GLenum stage, const char* source, const char* stageName, std::string& log) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    appendMessages(log, std::string(stageName) + " shader",
                   infoLog(shader, glGetShaderiv, glGetShaderInfoLog));
    if (ok != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLuint linkGlsl(const char* vertexGlsl, const char* fragmentGlsl, std::string& log) {
    log.clear();
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexGlsl, "vertex", log);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentGlsl, "fragment", log);
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    appendMessages(log, "link", infoLog(program, glGetProgramiv, glGetProgramInfoLog));
    if (ok != GL_TRUE) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace gpu::gl
