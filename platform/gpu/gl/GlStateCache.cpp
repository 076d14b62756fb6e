/*
 * Skips GL calls that would set a state to the value it already has. Each setter compares its
 * arguments with the cached value and calls GL only on a difference. This holds only while the
 * cache matches the context, so these states must be changed through this class with that context
 * current, and deleted objects must be reported through the forget methods.
 */
#include "platform/gpu/gl/GlStateCache.h"

namespace gpu::gl {

namespace {

void enable(GLenum capability, bool enabled) {
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

// Stores value as the cached one; true when it differs, so the GL call is due.
template <class T> bool changed(T& cached, const T& value) {
    // The cached value is overwritten as part of the test, so a true result obliges the caller to
    // make the GL call; otherwise cache and context drift apart.
    if (cached == value)
        return false;
    cached = value;
    return true;
}

// Enables or disables a capability whose state is cached in `cached`.
void capability(bool& cached, GLenum name, bool enabled) {
    if (changed(cached, enabled))
        enable(name, enabled);
}

} // namespace

void GlStateCache::useProgram(GLuint program) {
    if (changed(program_, program))
        glUseProgram(program);
}

void GlStateCache::bindVertexArray(GLuint vertexArray) {
    if (changed(vertexArray_, vertexArray))
        glBindVertexArray(vertexArray);
}

void GlStateCache::bindArrayBuffer(GLuint buffer) {
    if (changed(arrayBuffer_, buffer))
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void GlStateCache::bindElementBuffer(GLuint buffer) {
    if (changed(elementBuffer_, buffer))
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
}

void GlStateCache::activeTexture(int unit) {
    if (changed(activeUnit_, unit))
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
}

// GL resets the current context's bindings of a deleted texture to 0, and this makes the cache
// agree without a GL call. A stale entry would make a new texture given the same name look already
// bound.
void GlStateCache::forgetTexture(GLuint texture) {
    for (GLuint& bound : textures_)
        if (bound == texture)
            bound = 0;
}

// Follows the same rule as forgetTexture, for both buffer targets.
void GlStateCache::forgetBuffer(GLuint buffer) {
    if (arrayBuffer_ == buffer)
        arrayBuffer_ = 0;
    if (elementBuffer_ == buffer)
        elementBuffer_ = 0;
}

// Unlike textures and buffers, a deleted program stays in use until another replaces it, so this
// really switches to program 0.
void GlStateCache::forgetProgram(GLuint program) {
    if (program_ == program)
        useProgram(0);
}

// The active unit moves only when a bind is due, so after this call it need not be the given unit.
// The unit indexes textures_ directly and must be in range.
void GlStateCache::bindTexture(int unit, GLuint texture) {
    if (changed(textures_[unit], texture)) {
        activeTexture(unit);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
}

// glBindSampler takes the unit number itself, so the active texture unit is not involved.
void GlStateCache::bindSampler(int unit, GLuint sampler) {
    if (changed(samplers_[unit], sampler))
        glBindSampler(static_cast<GLuint>(unit), sampler);
}

// Draw and read bindings are cached apart, which lets a blit use a different framebuffer for each.
void GlStateCache::bindDrawFramebuffer(GLuint framebuffer) {
    if (changed(drawFramebuffer_, framebuffer))
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
}

void GlStateCache::bindReadFramebuffer(GLuint framebuffer) {
    if (changed(readFramebuffer_, framebuffer))
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
}

void GlStateCache::viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    const std::array<GLint, 4> value{x, y, width, height};
    if (changed(viewport_, value))
        glViewport(x, y, width, height);
}

void GlStateCache::depthRange(float nearZ, float farZ) {
    const std::array<float, 2> value{nearZ, farZ};
    if (changed(depthRange_, value))
        glDepthRange(nearZ, farZ);
}

void GlStateCache::scissorTest(bool enabled) {
    capability(scissorTest_, GL_SCISSOR_TEST, enabled);
}

void GlStateCache::scissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    const std::array<GLint, 4> value{x, y, width, height};
    if (changed(scissor_, value))
        glScissor(x, y, width, height);
}

void GlStateCache::blend(bool enabled) {
    capability(blend_, GL_BLEND, enabled);
}

void GlStateCache::blendFunc(GLenum srcColor, GLenum dstColor, GLenum srcAlpha, GLenum dstAlpha) {
    const std::array<GLenum, 4> value{srcColor, dstColor, srcAlpha, dstAlpha};
    if (changed(blendFunc_, value))
        glBlendFuncSeparate(srcColor, dstColor, srcAlpha, dstAlpha);
}

void GlStateCache::blendEquation(GLenum color, GLenum alpha) {
    const std::array<GLenum, 2> value{color, alpha};
    if (changed(blendEquation_, value))
        glBlendEquationSeparate(color, alpha);
}

// Unpacks alpha from the top byte, then red, green and blue. 0x80FF4000 gives red 1.0, green about
// 0.25, blue 0 and alpha about 0.5.
void GlStateCache::blendColor(std::uint32_t argb) {
    if (changed(blendColor_, argb)) {
        glBlendColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(argb & 0xFF) / 255.0f,
                     static_cast<float>(argb >> 24) / 255.0f);
    }
}

void GlStateCache::depthTest(bool enabled) {
    capability(depthTest_, GL_DEPTH_TEST, enabled);
}

void GlStateCache::depthFunc(GLenum func) {
    if (changed(depthFunc_, func))
        glDepthFunc(func);
}

// The mask also applies to depth clears, so writing must be on for a clear to take effect.
void GlStateCache::depthMask(bool write) {
    if (changed(depthMask_, write))
        glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void GlStateCache::cullFace(bool enabled, GLenum face) {
    capability(cull_, GL_CULL_FACE, enabled);
    // The enabled test must stay first: changed would otherwise store a face that is never sent to
    // GL. While culling is off the face is ignored, and it is compared again at the next enabling
    // call.
    if (enabled && changed(cullFace_, face))
        glCullFace(face);
}

void GlStateCache::polygonMode(GLenum mode) {
    if (changed(polygonMode_, mode))
        glPolygonMode(GL_FRONT_AND_BACK, mode);
}

// GL has a separate switch for filled, line and point polygons. All three follow one cached flag,
// so the offset applies in whichever polygon mode is set.
void GlStateCache::polygonOffset(bool enabled, float factor, float units) {
    if (changed(polygonOffset_, enabled)) {
        enable(GL_POLYGON_OFFSET_FILL, enabled);
        enable(GL_POLYGON_OFFSET_LINE, enabled);
        enable(GL_POLYGON_OFFSET_POINT, enabled);
    }
    const std::array<float, 2> value{factor, units};
    // As in cullFace, the values are cached only when they are also sent.
    if (enabled && changed(polygonOffsetValues_, value))
        glPolygonOffset(factor, units);
}

void GlStateCache::colorMask(std::uint32_t rgbaBits) {
    // Drops the higher bits, so values differing only there count as equal. Bits 0 to 3 stand for
    // red, green, blue and alpha; 0x7 writes colour but keeps alpha.
    rgbaBits &= 0xF;
    if (changed(colorMask_, rgbaBits)) {
        glColorMask((rgbaBits & 1) != 0, (rgbaBits & 2) != 0, (rgbaBits & 4) != 0,
                    (rgbaBits & 8) != 0);
    }
}

void GlStateCache::multisample(bool enabled) {
    capability(multisample_, GL_MULTISAMPLE, enabled);
}

void GlStateCache::stencilTest(bool enabled) {
    capability(stencilTest_, GL_STENCIL_TEST, enabled);
}

// Function, reference and mask go to GL in one call and are compared as one value, so a new
// reference alone resends all three. Each face has its own cached test.
void GlStateCache::stencilFunc(GLenum which, GLenum func, GLint ref, GLuint mask) {
    if (changed(face(which).test, StencilTest{func, ref, mask}))
        glStencilFuncSeparate(which, func, ref, mask);
}

// Cached apart from the test, so changing one does not resend the other.
void GlStateCache::stencilOp(GLenum which, GLenum fail, GLenum depthFail, GLenum pass) {
    if (changed(face(which).operations, StencilOperations{fail, depthFail, pass}))
        glStencilOpSeparate(which, fail, depthFail, pass);
}

// glStencilMask sets front and back together, so one cached value covers both faces.
void GlStateCache::stencilWriteMask(GLuint mask) {
    if (changed(stencilWriteMask_, mask))
        glStencilMask(mask);
}

} // namespace gpu::gl
