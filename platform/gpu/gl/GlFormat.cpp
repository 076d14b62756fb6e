/*
 * Translates a D3DFORMAT into the GL internal format, transfer layout, channel swizzle and
 * capability flags used to store and move its data. Small builders fill a GlFormat by value, and
 * glFormat keeps the results as function-local constants that a switch selects from. The constants
 * are built on the first call and last until the program ends, so callers may keep the returned
 * pointer and must not free it.
 */
#include "platform/gpu/gl/GlFormat.h"

namespace gpu::gl {

namespace {

// Depth, stencil and the swizzle keep their GlFormat defaults, so sampled channels pass through
// unchanged.
GlFormat color(GLenum internalFormat, GLenum format, GLenum type, bool renderable) {
    GlFormat f;
    f.internalFormat = internalFormat;
    f.format = format;
    f.type = type;
    f.colorRenderable = renderable;
    return f;
}

// Works on its own copy of f. Each argument names what a sampled channel reads: a stored channel
// such as GL_RED, or the constant GL_ZERO or GL_ONE.
GlFormat swizzled(GlFormat f, GLint r, GLint g, GLint b, GLint a) {
    f.swizzle[0] = r;
    f.swizzle[1] = g;
    f.swizzle[2] = b;
    f.swizzle[3] = a;
    return f;
}

// The stencil flag picks a matching transfer pair, since GL accepts GL_UNSIGNED_INT_24_8 only with
// GL_DEPTH_STENCIL. That word holds depth in its upper 24 bits and stencil in the low 8.
// colorRenderable stays false.
GlFormat depthStencil(GLenum internalFormat, bool stencil) {
    GlFormat f;
    f.internalFormat = internalFormat;
    f.format = stencil ? GL_DEPTH_STENCIL : GL_DEPTH_COMPONENT;
    f.type = stencil ? GL_UNSIGNED_INT_24_8 : GL_UNSIGNED_INT;
    f.depth = true;
    f.stencil = stencil;
    return f;
}

} // namespace

const GlFormat* glFormat(D3DFORMAT format) {
    // Packed colour formats name channels from the top bit down; the *_REV GL types
    // with GL_BGRA read the same words.
    static const GlFormat a8r8g8b8 = color(GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true);
    // GL_RGB8 stores no alpha, so the X byte is dropped on upload and sampling gives alpha 1. The
    // word 0x80FF0000 uploads as red 0xFF, green 0, blue 0.
    static const GlFormat x8r8g8b8 = color(GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true);
    // Red sits in the low byte here, so the same reversed type is paired with GL_RGBA.
    static const GlFormat a8b8g8r8 = color(GL_RGBA8, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV, true);
    static const GlFormat x8b8g8r8 = color(GL_RGB8, GL_RGBA, GL_UNSIGNED_INT_8_8_8_8_REV, true);
    // Not a reversed type: the first component, red, takes the top five bits, so 0xF800 is pure
    // red.
    static const GlFormat r5g6b5 = color(GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, true);
    static const GlFormat x1r5g5b5 = color(GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true);
    static const GlFormat a1r5g5b5 =
        color(GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true);
    static const GlFormat a4r4g4b4 = color(GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, true);
    static const GlFormat x4r4g4b4 = color(GL_RGB4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false);
    static const GlFormat r3g3b2 = color(GL_R3_G3_B2, GL_RGB, GL_UNSIGNED_BYTE_3_3_2, false);
    static const GlFormat a2r10g10b10 =
        color(GL_RGB10_A2, GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV, true);
    static const GlFormat a2b10g10r10 =
        color(GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, true);
    // Two separate 16-bit components instead of a packed word; red is the low half and comes first
    // in little-endian memory.
    static const GlFormat g16r16 = color(GL_RG16, GL_RG, GL_UNSIGNED_SHORT, true);
    static const GlFormat a16b16g16r16 = color(GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, true);
    // The single channel is stored as red; the swizzle moves it to alpha and makes the colour read
    // as black.
    static const GlFormat a8 =
        swizzled(color(GL_R8, GL_RED, GL_UNSIGNED_BYTE, false), GL_ZERO, GL_ZERO, GL_ZERO, GL_RED);
    static const GlFormat l8 =
        swizzled(color(GL_R8, GL_RED, GL_UNSIGNED_BYTE, false), GL_RED, GL_RED, GL_RED, GL_ONE);
    // Luminance is the low byte and so lands in red, alpha in green. The word 0x40FF samples with
    // 0xFF in red, green and blue and 0x40 in alpha.
    static const GlFormat a8l8 =
        swizzled(color(GL_RG8, GL_RG, GL_UNSIGNED_BYTE, false), GL_RED, GL_RED, GL_RED, GL_GREEN);
    static const GlFormat l16 =
        swizzled(color(GL_R16, GL_RED, GL_UNSIGNED_SHORT, false), GL_RED, GL_RED, GL_RED, GL_ONE);
    // Channels the float formats lack read as one; without the swizzle GL would return zero for
    // green and blue.
    static const GlFormat r16f =
        swizzled(color(GL_R16F, GL_RED, GL_HALF_FLOAT, true), GL_RED, GL_ONE, GL_ONE, GL_ONE);
    static const GlFormat g16r16f =
        swizzled(color(GL_RG16F, GL_RG, GL_HALF_FLOAT, true), GL_RED, GL_GREEN, GL_ONE, GL_ONE);
    static const GlFormat a16b16g16r16f = color(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, true);
    static const GlFormat r32f =
        swizzled(color(GL_R32F, GL_RED, GL_FLOAT, true), GL_RED, GL_ONE, GL_ONE, GL_ONE);
    static const GlFormat g32r32f =
        swizzled(color(GL_RG32F, GL_RG, GL_FLOAT, true), GL_RED, GL_GREEN, GL_ONE, GL_ONE);
    static const GlFormat a32b32g32r32f = color(GL_RGBA32F, GL_RGBA, GL_FLOAT, true);
    static const GlFormat d16 = depthStencil(GL_DEPTH_COMPONENT16, false);
    static const GlFormat d24x8 = depthStencil(GL_DEPTH_COMPONENT24, false);
    static const GlFormat d24s8 = depthStencil(GL_DEPTH24_STENCIL8, true);
    static const GlFormat d32 = depthStencil(GL_DEPTH_COMPONENT32, false);

    switch (format) {
    case D3DFMT_A8R8G8B8:
        return &a8r8g8b8;
    case D3DFMT_X8R8G8B8:
        return &x8r8g8b8;
    case D3DFMT_A8B8G8R8:
        return &a8b8g8r8;
    case D3DFMT_X8B8G8R8:
        return &x8b8g8r8;
    case D3DFMT_R5G6B5:
        return &r5g6b5;
    case D3DFMT_X1R5G5B5:
        return &x1r5g5b5;
    case D3DFMT_A1R5G5B5:
        return &a1r5g5b5;
    case D3DFMT_A4R4G4B4:
        return &a4r4g4b4;
    case D3DFMT_X4R4G4B4:
        return &x4r4g4b4;
    case D3DFMT_R3G3B2:
        return &r3g3b2;
    case D3DFMT_A2R10G10B10:
        return &a2r10g10b10;
    case D3DFMT_A2B10G10R10:
        return &a2b10g10r10;
    case D3DFMT_G16R16:
        return &g16r16;
    case D3DFMT_A16B16G16R16:
        return &a16b16g16r16;
    case D3DFMT_A8:
        return &a8;
    case D3DFMT_L8:
        return &l8;
    case D3DFMT_A8L8:
        return &a8l8;
    case D3DFMT_L16:
        return &l16;
    case D3DFMT_R16F:
        return &r16f;
    case D3DFMT_G16R16F:
        return &g16r16f;
    case D3DFMT_A16B16G16R16F:
        return &a16b16g16r16f;
    case D3DFMT_R32F:
        return &r32f;
    case D3DFMT_G32R32F:
        return &g32r32f;
    case D3DFMT_A32B32G32R32F:
        return &a32b32g32r32f;
    case D3DFMT_D16:
        return &d16;
    case D3DFMT_D24X8:
        return &d24x8;
    case D3DFMT_D24S8:
        return &d24s8;
    case D3DFMT_D32:
        return &d32;
    // Callers must test for null before using the result.
    default:
        return nullptr;
    }
}

} // namespace gpu::gl
