#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace gpu::gl {

class FixedFunctionProgram;
class GlStateCache;

// The device cursor: an A8R8G8B8 image with a hot spot, drawn over the window's
// framebuffer after each Present while it is shown (the back buffer never holds it).
class DeviceCursor {
public:
    explicit DeviceCursor(GlStateCache& cache);
    ~DeviceCursor();
    DeviceCursor(const DeviceCursor&) = delete;
    DeviceCursor& operator=(const DeviceCursor&) = delete;

    // pixels: width x height 32-bit ARGB words, top row first.
    void setImage(const void* pixels, int width, int height, int xHotSpot, int yHotSpot);
    // The hot spot's position in window pixels from the top-left.
    void moveTo(int x, int y);
    // Returns whether it was shown before.
    bool show(bool shown);

    // Draws it into the bound framebuffer (bottom row first) of the window's size. The
    // cache's vertex array, blending, depth, cull and sampler state are changed.
    void draw(FixedFunctionProgram& program, int windowWidth, int windowHeight);

private:
    GlStateCache& cache_;
    GLuint texture_ = 0;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    int width_ = 0;
    int height_ = 0;
    int xHotSpot_ = 0;
    int yHotSpot_ = 0;
    int x_ = 0;
    int y_ = 0;
    bool shown_ = false;
};

} // namespace gpu::gl
