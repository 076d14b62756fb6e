/*
 * Draws a mouse image as one textured, alpha-blended quad over a framebuffer whose first row is
 * the bottom one. The setters store the image, hot spot, position and visibility, and draw reads
 * them to build four pre-transformed vertices for the fixed-function program. Construction,
 * setImage, draw and destruction make GL calls, so the device's context must be current for them.
 * State set in draw goes through the cache shared with the device, which must bind its own vertex
 * array and sampler again afterwards.
 */
#include "platform/gpu/gl/DeviceCursor.h"

#include "platform/gpu/VertexFormat.h"
#include "platform/gpu/gl/DeviceState.h"
#include "platform/gpu/gl/FixedFunctionProgram.h"
#include "platform/gpu/gl/GlDevice.h"
#include "platform/gpu/gl/GlStateCache.h"

#include <utility>

namespace gpu::gl {

namespace {

struct CursorVertex {
    float x, y, z, rhw;
    std::uint32_t color;
    float u, v;
};

} // namespace

DeviceCursor::DeviceCursor(GlStateCache& cache) : cache_(cache) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
}

DeviceCursor::~DeviceCursor() {
    // The cache forgets both names before GL frees them, since GL may give the same numbers to
    // later objects.
    cache_.forgetTexture(texture_);
    cache_.forgetBuffer(buffer_);
    glDeleteTextures(1, &texture_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void DeviceCursor::setImage(const void* pixels, int width, int height, int xHotSpot, int yHotSpot) {
    // The texture is made with the first image; until then the name 0 tells draw that there is
    // nothing to show.
    if (texture_ == 0)
        glGenTextures(1, &texture_);
    cache_.bindTexture(GlDevice::UPLOAD_UNIT, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Each pixel is read as a 32-bit word 0xAARRGGBB, whatever the byte order of the machine.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 pixels);
    width_ = width;
    height_ = height;
    xHotSpot_ = xHotSpot;
    yHotSpot_ = yHotSpot;
}

void DeviceCursor::moveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

bool DeviceCursor::show(bool shown) {
    return std::exchange(shown_, shown);
}

void DeviceCursor::draw(FixedFunctionProgram& program, int windowWidth, int windowHeight) {
    GlStateCache& cache = cache_;
    if (!shown_ || texture_ == 0)
        return;
    // The window keeps its bottom row first, so the image goes upside down at the
    // mirrored rows.
    const float left = static_cast<float>(x_ - xHotSpot_) - 0.5f;
    const float right = left + static_cast<float>(width_);
    // The shader adds the half pixel back. With a window 600 high, y 100, a hot spot row of 4 and
    // an image 32 high, bottom is 600 - 96 - 0.5 = 503.5 and top 471.5; bottom carries v 0, the
    // image's first row.
    const float bottom = static_cast<float>(windowHeight - (y_ - yHotSpot_)) - 0.5f;
    const float top = bottom - static_cast<float>(height_);
    const CursorVertex vertices[4] = {
        {left, top, 0, 1, 0xFFFFFFFFu, 0, 1},
        {right, top, 0, 1, 0xFFFFFFFFu, 1, 1},
        {left, bottom, 0, 1, 0xFFFFFFFFu, 0, 0},
        {right, bottom, 0, 1, 0xFFFFFFFFu, 1, 0},
    };
    cache.bindVertexArray(vertexArray_);
    cache.bindArrayBuffer(buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
    const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glVertexAttribPointer(ATTRIBUTE_POSITION, 4, GL_FLOAT, GL_FALSE, sizeof(CursorVertex),
                          offset(0));
    glVertexAttribPointer(ATTRIBUTE_COLOR0, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE,
                          sizeof(CursorVertex), offset(16));
    glVertexAttribPointer(ATTRIBUTE_TEXCOORD0, 2, GL_FLOAT, GL_FALSE, sizeof(CursorVertex),
                          offset(20));
    glEnableVertexAttribArray(ATTRIBUTE_POSITION);
    glEnableVertexAttribArray(ATTRIBUTE_COLOR0);
    glEnableVertexAttribArray(ATTRIBUTE_TEXCOORD0);

    // A fresh default state keeps the application's viewport, stage operations and alpha test out
    // of the cursor.
    DeviceState state;
    state.setDefaults(static_cast<std::uint32_t>(windowWidth),
                      static_cast<std::uint32_t>(windowHeight), false);
    cache.viewport(0, 0, windowWidth, windowHeight);
    cache.depthTest(false);
    cache.cullFace(false, GL_BACK);
    cache.stencilTest(false);
    cache.polygonMode(GL_FILL);
    cache.blend(true);
    cache.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    cache.blendEquation(GL_FUNC_ADD, GL_FUNC_ADD);
    cache.bindTexture(0, texture_);
    // Without a sampler object the nearest filters set on the texture itself apply.
    cache.bindSampler(0, 0);
    program.use(cache, state, true, true);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace gpu::gl
