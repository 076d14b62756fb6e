/*
 * Gives a device something to draw on without a screen: a framebuffer object with one RGBA8 colour
 * renderbuffer takes the place of the default framebuffer. The context is made current before the
 * constructor builds that framebuffer, and a change of size deletes it and builds a new one.
 * bounds_ gives the size for both drawing and reading back, and is at least 1 by 1. Public methods
 * that issue GL calls make the context current first and give up when that fails.
 */
#include "platform/gpu/gl/OffscreenWindow.h"

#include "platform/gpu/gl/EglContext.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace gpu::gl {

std::unique_ptr<OffscreenWindow> OffscreenWindow::create(int width, int height) {
    std::unique_ptr<EglContext> context = EglContext::create();
    if (!context || !context->makeCurrent())
        return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<OffscreenWindow>(new OffscreenWindow(std::move(context), width, height));
}

OffscreenWindow::OffscreenWindow(std::unique_ptr<EglContext> context, int width, int height)
    : context_(std::move(context)), bounds_{0, 0, std::max(width, 1), std::max(height, 1)} {
    makeFramebuffer();
}

OffscreenWindow::~OffscreenWindow() {
    // context_ is destroyed only after this body, so the GL names can still be deleted here.
    if (context_->makeCurrent())
        deleteFramebuffer();
}

// Needs the context current and bounds_ already set, as the storage takes its size from there. The
// draw framebuffer binding is put back afterwards; the renderbuffer binding stays on the new
// buffer.
void OffscreenWindow::makeFramebuffer() {
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, bounds_.width(), bounds_.height());
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              colorBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
    framebuffer_ = framebuffer;
    colorBuffer_ = colorBuffer;
}

void OffscreenWindow::deleteFramebuffer() {
    GLuint framebuffer = framebuffer_;
    GLuint colorBuffer = colorBuffer_;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colorBuffer);
    // GL ignores name 0 when deleting, so a second call does nothing.
    framebuffer_ = 0;
    colorBuffer_ = 0;
}

void OffscreenWindow::resize(int width, int height) {
    if (!context_->makeCurrent())
        return;
    deleteFramebuffer();
    bounds_.right = bounds_.left + std::max(width, 1);
    bounds_.bottom = bounds_.top + std::max(height, 1);
    makeFramebuffer();
}

Image OffscreenWindow::readPixels() {
    Image image;
    if (!context_->makeCurrent())
        return image;
    image.width = bounds_.width();
    image.height = bounds_.height();
    // Widened before multiplying, so that the byte count of a large picture does not overflow int.
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL gives the bottom row first; the picture keeps the top row first.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    // Swaps rows in place from the outside in: with height 5, rows 0 and 4 trade places, then 1
    // and 3, and row 2 stays.
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.rgba.begin() + top * rowBytes,
                         image.rgba.begin() + (top + 1) * rowBytes,
                         image.rgba.begin() + bottom * rowBytes);
    return image;
}

os::Rect OffscreenWindow::clientRect() const {
    return {0, 0, bounds_.width(), bounds_.height()};
}

os::Rect OffscreenWindow::windowRect() const {
    return bounds_;
}

void OffscreenWindow::setWindowRect(const os::Rect& bounds) {
    if (bounds.width() != bounds_.width() || bounds.height() != bounds_.height())
        resize(bounds.width(), bounds.height());
    // The position comes from the request but the size from bounds_, because resize may have
    // raised it to 1 or, without a context, left it alone: {10, 20, 10, 50} has width 0 and ends
    // as {10, 20, 11, 50}.
    bounds_ = {bounds.left, bounds.top, bounds.left + bounds_.width(),
               bounds.top + bounds_.height()};
}

bool OffscreenWindow::makeCurrent() {
    return context_->makeCurrent();
}

bool OffscreenWindow::isCurrent() const {
    return context_->isCurrent();
}

bool OffscreenWindow::swapBuffers() {
    if (!context_->makeCurrent())
        return false;
    // There is no back buffer to swap, so flushing the drawing is enough; a call that fails above
    // is not counted.
    glFlush();
    ++presentCount_;
    return true;
}

} // namespace gpu::gl
