#pragma once

#include "platform/gpu/Format.h"

#include <epoxy/gl.h>

namespace gpu::gl {

// How a format is stored and transferred in GL. Transfers use the format's own
// memory layout, so locked data moves to and from GL unchanged.
struct GlFormat {
    GLenum internalFormat = 0;
    GLenum format = 0; // transfer format
    GLenum type = 0;   // transfer type
    GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    bool colorRenderable = false; // may be a render target or back buffer
    bool depth = false;
    bool stencil = false;
};

// The GL form of a format, or null when the backend does not offer it.
const GlFormat* glFormat(D3DFORMAT format);

} // namespace gpu::gl
