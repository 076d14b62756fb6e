#pragma once

#include <epoxy/gl.h>

#include <string>

namespace gpu::gl {

// Compiles a vertex and a fragment GLSL source and links them into a program in the
// current context: its name, or 0 on failure. log receives the compiler's and linker's
// messages (headed "vertex shader:", "fragment shader:", "link:"), also on success.
GLuint linkGlsl(const char* vertexGlsl, const char* fragmentGlsl, std::string& log);

} // namespace gpu::gl
