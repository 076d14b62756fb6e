/*
 * Finds out what the current OpenGL context offers: its strings, its limits and the formats it can
 * render to. The query first turns away contexts without the needed features, then reads the
 * limits, and last tries each candidate format on a small framebuffer. It needs a current context
 * on the calling thread, and it leaves the framebuffer and renderbuffer bindings at 0.
 */
#include "platform/gpu/gl/AdapterInfo.h"

#include "platform/gpu/gl/GlFormat.h"

#include <epoxy/gl.h>

#include <cstdio>

namespace gpu::gl {

namespace {

std::string glString(GLenum name) {
    const GLubyte* text = glGetString(name);
    // glGetString returns null on an error, from which a std::string must not be built.
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::uint32_t glslVersionNumber(const std::string& text) {
    unsigned major = 0;
    unsigned minor = 0;
    if (std::sscanf(text.c_str(), "%u.%u", &major, &minor) != 2)
        return 0;
    // A one-digit minor counts as tens, so "4.6" and "4.60" both give 460. Text after the two
    // numbers is ignored.
    return major * 100 + (minor < 10 ? minor * 10 : minor);
}

// Whether a 4 x 4 attachment of the format makes a complete framebuffer.
bool attachable(const GlFormat& format) {
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format.internalFormat, 4, 4);
    // A format with stencil needs the combined attachment point, so that both parts are tested
    // together.
    const GLenum attachment = !format.depth    ? GL_COLOR_ATTACHMENT0
                              : format.stencil ? GL_DEPTH_STENCIL_ATTACHMENT
                                               : GL_DEPTH_ATTACHMENT;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
    // The error check catches a refused storage call. It relies on no older error being pending,
    // which is why query empties the queue before the tests.
    const bool complete = glGetError() == GL_NO_ERROR &&
                          glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &renderbuffer);
    glDeleteFramebuffers(1, &framebuffer);
    return complete;
}

} // namespace

std::optional<AdapterInfo> AdapterInfo::query() {
    AdapterInfo info;
    info.glVersion = static_cast<std::uint32_t>(epoxy_gl_version());
    // epoxy reports the version as ten times the major number plus the minor, so 33 is OpenGL 3.3;
    // OpenGL ES is refused whatever its version.
    if (info.glVersion < 33 || epoxy_is_desktop_gl() == 0)
        return std::nullopt;
    // Clip control, which sets the clip-space origin and depth range, is core from 4.5 and an
    // extension before that.
    if (info.glVersion < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control"))
        return std::nullopt;
    // Each call returns one recorded error, so errors left by earlier code are cleared in a loop.
    while (glGetError() != GL_NO_ERROR) {
    }
    info.renderer = glString(GL_RENDERER);
    info.vendor = glString(GL_VENDOR);
    info.version = glString(GL_VERSION);
    info.glslVersion = glslVersionNumber(glString(GL_SHADING_LANGUAGE_VERSION));
    GLint value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    info.maxTextureSize = static_cast<std::uint32_t>(value);
    glGetIntegerv(GL_MAX_SAMPLES, &value);
    info.maxSamples = static_cast<std::uint32_t>(value);
    // Without the feature this query would be an error, so maxAnisotropy then keeps its initial
    // value.
    if (info.glVersion >= 46 || epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        GLfloat anisotropy = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &anisotropy);
        info.maxAnisotropy = anisotropy;
    }
    info.mirrorClampToEdge =
        info.glVersion >= 44 || epoxy_has_gl_extension("GL_ARB_texture_mirror_clamp_to_edge");

    const D3DFORMAT candidates[] = {
        D3DFMT_A8R8G8B8,    D3DFMT_X8R8G8B8,      D3DFMT_A8B8G8R8,      D3DFMT_X8B8G8R8,
        D3DFMT_R5G6B5,      D3DFMT_X1R5G5B5,      D3DFMT_A1R5G5B5,      D3DFMT_A4R4G4B4,
        D3DFMT_A2R10G10B10, D3DFMT_A2B10G10R10,   D3DFMT_G16R16,        D3DFMT_A16B16G16R16,
        D3DFMT_R16F,        D3DFMT_G16R16F,       D3DFMT_A16B16G16R16F, D3DFMT_R32F,
        D3DFMT_G32R32F,     D3DFMT_A32B32G32R32F, D3DFMT_D16,           D3DFMT_D24X8,
        D3DFMT_D24S8,       D3DFMT_D32,
    };
    for (D3DFORMAT format : candidates) {
        // Formats with no OpenGL counterpart give null and are skipped; the table's flags rule out
        // others before the costlier framebuffer test.
        const GlFormat* gl = glFormat(format);
        if (!gl || !(gl->colorRenderable || gl->depth) || !attachable(*gl))
            continue;
        (gl->depth ? info.depthStencilFormats : info.renderTargetFormats).insert(format);
    }
    // Refused formats may have left errors behind; they are cleared so that later checks do not
    // see them.
    while (glGetError() != GL_NO_ERROR) {
    }
    return info;
}

} // namespace gpu::gl
