#include "platform/gpu/gl/GlStateCache.h"

namespace gpu::gl {

namespace {

void enable(GLenum capability, bool enabled) {
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

} // namespace

void GlStateCache::useProgram(GLuint program) {
    if (program_ != program) {
        program_ = program;
        glUseProgram(program);
    }
}

void GlStateCache::bindVertexArray(GLuint vertexArray) {
    if (vertexArray_ != vertexArray) {
        vertexArray_ = vertexArray;
        glBindVertexArray(vertexArray);
    }
}

void GlStateCache::bindArrayBuffer(GLuint buffer) {
    if (arrayBuffer_ != buffer) {
        arrayBuffer_ = buffer;
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
    }
}

void GlStateCache::bindElementBuffer(GLuint buffer) {
    if (elementBuffer_ != buffer) {
        elementBuffer_ = buffer;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    }
}

void GlStateCache::activeTexture(int unit) {
    if (activeUnit_ != unit) {
        activeUnit_ = unit;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    }
}

void GlStateCache::forgetTexture(GLuint texture) {
    for (GLuint& bound : textures_)
        if (bound == texture)
            bound = 0;
}

void GlStateCache::forgetBuffer(GLuint buffer) {
    if (arrayBuffer_ == buffer)
        arrayBuffer_ = 0;
    if (elementBuffer_ == buffer)
        elementBuffer_ = 0;
}

void GlStateCache::forgetProgram(GLuint program) {
    if (program_ == program)
        useProgram(0);
}

void GlStateCache::bindTexture(int unit, GLuint texture) {
    if (textures_[unit] != texture) {
        activeTexture(unit);
        textures_[unit] = texture;
        glBindTexture(GL_TEXTURE_2D, texture);
    }
}

void GlStateCache::bindSampler(int unit, GLuint sampler) {
    if (samplers_[unit] != sampler) {
        samplers_[unit] = sampler;
        glBindSampler(static_cast<GLuint>(unit), sampler);
    }
}

void GlStateCache::bindDrawFramebuffer(GLuint framebuffer) {
    if (drawFramebuffer_ != framebuffer) {
        drawFramebuffer_ = framebuffer;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    }
}

void GlStateCache::bindReadFramebuffer(GLuint framebuffer) {
    if (readFramebuffer_ != framebuffer) {
        readFramebuffer_ = framebuffer;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    }
}

void GlStateCache::viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    const std::array<GLint, 4> value{x, y, width, height};
    if (viewport_ != value) {
        viewport_ = value;
        glViewport(x, y, width, height);
    }
}

void GlStateCache::depthRange(float nearZ, float farZ) {
    const std::array<float, 2> value{nearZ, farZ};
    if (depthRange_ != value) {
        depthRange_ = value;
        glDepthRange(nearZ, farZ);
    }
}

void GlStateCache::scissorTest(bool enabled) {
    if (scissorTest_ != enabled) {
        scissorTest_ = enabled;
        enable(GL_SCISSOR_TEST, enabled);
    }
}

void GlStateCache::scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    const std::array<GLint, 4> value{x, y, width, height};
    if (scissor_ != value) {
        scissor_ = value;
        glScissor(x, y, width, height);
    }
}

void GlStateCache::blend(bool enabled) {
    if (blend_ != enabled) {
        blend_ = enabled;
        enable(GL_BLEND, enabled);
    }
}

void GlStateCache::blendFunc(GLenum srcColor, GLenum dstColor, GLenum srcAlpha, GLenum dstAlpha) {
    const std::array<GLenum, 4> value{srcColor, dstColor, srcAlpha, dstAlpha};
    if (blendFunc_ != value) {
        blendFunc_ = value;
        glBlendFuncSeparate(srcColor, dstColor, srcAlpha, dstAlpha);
    }
}

void GlStateCache::blendEquation(GLenum color, GLenum alpha) {
    const std::array<GLenum, 2> value{color, alpha};
    if (blendEquation_ != value) {
        blendEquation_ = value;
        glBlendEquationSeparate(color, alpha);
    }
}

void GlStateCache::blendColor(std::uint32_t argb) {
    if (blendColor_ != argb) {
        blendColor_ = argb;
        glBlendColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(argb & 0xFF) / 255.0f,
                     static_cast<float>(argb >> 24) / 255.0f);
    }
}

void GlStateCache::depthTest(bool enabled) {
    if (depthTest_ != enabled) {
        depthTest_ = enabled;
        enable(GL_DEPTH_TEST, enabled);
    }
}

void GlStateCache::depthFunc(GLenum func) {
    if (depthFunc_ != func) {
        depthFunc_ = func;
        glDepthFunc(func);
    }
}

void GlStateCache::depthMask(bool write) {
    if (depthMask_ != write) {
        depthMask_ = write;
        glDepthMask(write ? GL_TRUE : GL_FALSE);
    }
}

void GlStateCache::cullFace(bool enabled, GLenum face) {
    if (cull_ != enabled) {
        cull_ = enabled;
        enable(GL_CULL_FACE, enabled);
    }
    if (enabled && cullFace_ != face) {
        cullFace_ = face;
        glCullFace(face);
    }
}

void GlStateCache::polygonMode(GLenum mode) {
    if (polygonMode_ != mode) {
        polygonMode_ = mode;
        glPolygonMode(GL_FRONT_AND_BACK, mode);
    }
}

void GlStateCache::polygonOffset(bool enabled, float factor, float units) {
    if (polygonOffset_ != enabled) {
        polygonOffset_ = enabled;
        enable(GL_POLYGON_OFFSET_FILL, enabled);
        enable(GL_POLYGON_OFFSET_LINE, enabled);
        enable(GL_POLYGON_OFFSET_POINT, enabled);
    }
    const std::array<float, 2> value{factor, units};
    if (enabled && polygonOffsetValues_ != value) {
        polygonOffsetValues_ = value;
        glPolygonOffset(factor, units);
    }
}

void GlStateCache::colorMask(std::uint32_t rgbaBits) {
    rgbaBits &= 0xF;
    if (colorMask_ != rgbaBits) {
        colorMask_ = rgbaBits;
        glColorMask((rgbaBits & 1) != 0, (rgbaBits & 2) != 0, (rgbaBits & 4) != 0,
                    (rgbaBits & 8) != 0);
    }
}

void GlStateCache::multisample(bool enabled) {
    if (multisample_ != enabled) {
        multisample_ = enabled;
        enable(GL_MULTISAMPLE, enabled);
    }
}

void GlStateCache::stencilTest(bool enabled) {
    if (stencilTest_ != enabled) {
        stencilTest_ = enabled;
        enable(GL_STENCIL_TEST, enabled);
    }
}

void GlStateCache::stencilFunc(GLenum which, GLenum func, GLint ref, GLuint mask) {
    StencilFace& f = face(which);
    if (f.func != func || f.ref != ref || f.mask != mask) {
        f.func = func;
        f.ref = ref;
        f.mask = mask;
        glStencilFuncSeparate(which, func, ref, mask);
    }
}

void GlStateCache::stencilOp(GLenum which, GLenum fail, GLenum depthFail, GLenum pass) {
    StencilFace& f = face(which);
    if (f.fail != fail || f.depthFail != depthFail || f.pass != pass) {
        f.fail = fail;
        f.depthFail = depthFail;
        f.pass = pass;
        glStencilOpSeparate(which, fail, depthFail, pass);
    }
}

void GlStateCache::stencilWriteMask(GLuint mask) {
    if (stencilWriteMask_ != mask) {
        stencilWriteMask_ = mask;
        glStencilMask(mask);
    }
}

} // namespace gpu::gl
