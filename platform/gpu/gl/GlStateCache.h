#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>

namespace gpu::gl {

// The GL state a device last set on its context. Every setter issues its GL call only
// when the value differs, so repeated device states cost nothing at draw time. The
// device assumes it is the only user of its context.
class GlStateCache {
public:
    static constexpr int UNITS = 16;

    void useProgram(GLuint program);
    void bindVertexArray(GLuint vertexArray);
    void bindArrayBuffer(GLuint buffer);
    void bindElementBuffer(GLuint buffer); // part of the bound vertex array
    void bindTexture(int unit, GLuint texture);
    void bindSampler(int unit, GLuint sampler);
    void bindDrawFramebuffer(GLuint framebuffer);
    void bindReadFramebuffer(GLuint framebuffer);
    // Selects the unit for texture work that does not draw (creation, uploads).
    void activeTexture(int unit);
    // Called before a GL object is deleted: GL drops its bindings, so must the cache.
    void forgetTexture(GLuint texture);
    void forgetBuffer(GLuint buffer);
    void forgetProgram(GLuint program);

    void viewport(GLint x, GLint y, GLsizei width, GLsizei height);
    void depthRange(float nearZ, float farZ);
    void scissorTest(bool enabled);
    void scissor(GLint x, GLint y, GLsizei width, GLsizei height);

    void blend(bool enabled);
    void blendFunc(GLenum srcColor, GLenum dstColor, GLenum srcAlpha, GLenum dstAlpha);
    void blendEquation(GLenum color, GLenum alpha);
    void blendColor(std::uint32_t argb);

    void depthTest(bool enabled);
    void depthFunc(GLenum func);
    void depthMask(bool write);

    void cullFace(bool enabled, GLenum face);
    void polygonMode(GLenum mode);
    void polygonOffset(bool enabled, float factor, float units);
    void colorMask(std::uint32_t rgbaBits); // bit 0 red ... bit 3 alpha
    void multisample(bool enabled);

    void stencilTest(bool enabled);
    void stencilFunc(GLenum face, GLenum func, GLint ref, GLuint mask);
    void stencilOp(GLenum face, GLenum fail, GLenum depthFail, GLenum pass);
    void stencilWriteMask(GLuint mask);

private:
    struct StencilTest {
        GLenum func = GL_ALWAYS;
        GLint ref = 0;
        GLuint mask = ~0u;
        bool operator==(const StencilTest&) const = default;
    };
    struct StencilOperations {
        GLenum fail = GL_KEEP;
        GLenum depthFail = GL_KEEP;
        GLenum pass = GL_KEEP;
        bool operator==(const StencilOperations&) const = default;
    };
    struct StencilFace {
        StencilTest test;
        StencilOperations operations;
    };
    StencilFace& face(GLenum face) { return face == GL_FRONT ? front_ : back_; }

    GLuint program_ = 0;
    GLuint vertexArray_ = 0;
    GLuint arrayBuffer_ = 0;
    GLuint elementBuffer_ = 0;
    std::array<GLuint, UNITS> textures_{};
    std::array<GLuint, UNITS> samplers_{};
    int activeUnit_ = 0;
    GLuint drawFramebuffer_ = 0;
    GLuint readFramebuffer_ = 0;
    std::array<GLint, 4> viewport_{-1, -1, -1, -1};
    std::array<float, 2> depthRange_{0.0f, 1.0f};
    bool scissorTest_ = false;
    std::array<GLint, 4> scissor_{-1, -1, -1, -1};
    bool blend_ = false;
    std::array<GLenum, 4> blendFunc_{GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
    std::array<GLenum, 2> blendEquation_{GL_FUNC_ADD, GL_FUNC_ADD};
    std::uint32_t blendColor_ = 0;
    bool depthTest_ = false;
    GLenum depthFunc_ = GL_LESS;
    bool depthMask_ = true;
    bool cull_ = false;
    GLenum cullFace_ = GL_BACK;
    GLenum polygonMode_ = GL_FILL;
    bool polygonOffset_ = false;
    std::array<float, 2> polygonOffsetValues_{0.0f, 0.0f};
    std::uint32_t colorMask_ = 0xF;
    bool multisample_ = true;
    bool stencilTest_ = false;
    StencilFace front_;
    StencilFace back_;
    GLuint stencilWriteMask_ = ~0u;
};

} // namespace gpu::gl
