#include "app/os/ViewportWindow.h"

#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWheelEvent>

namespace tamblo {

namespace {

QSurfaceFormat viewportFormat(int swapInterval) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    // The device draws into its own back buffer and only copies colour here.
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    format.setSwapInterval(swapInterval);
    return format;
}

} // namespace

ViewportWindow::ViewportWindow() {
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(viewportFormat(1));
    // Keys stay with the frame, where the editor's shortcuts are.
    setFlag(Qt::WindowDoesNotAcceptFocus);
}

ViewportWindow::~ViewportWindow() {
    if (context_ && QOpenGLContext::currentContext() == context_.get())
        context_->doneCurrent();
}

void ViewportWindow::ensureContext() {
    if (context_ || contextFailed_)
        return;
    create();
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format());
    if (!context->create() || context->format().version() < qMakePair(3, 3)) {
        contextFailed_ = true;
        return;
    }
    context_ = std::move(context);
    spare_ = std::make_unique<QOffscreenSurface>();
    spare_->setFormat(context_->format());
    spare_->create();
}

os::Rect ViewportWindow::clientRect() const {
    return {0, 0, pixelWidth(), pixelHeight()};
}

os::Rect ViewportWindow::windowRect() const {
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    return {topLeft.x(), topLeft.y(), topLeft.x() + pixelWidth(), topLeft.y() + pixelHeight()};
}

void ViewportWindow::setWindowRect(const os::Rect& bounds) {
    resize(bounds.width(), bounds.height());
}

void ViewportWindow::requestClose() {
    if (onCloseRequest)
        onCloseRequest();
}

bool ViewportWindow::makeCurrent() {
    ensureContext();
    if (!context_)
        return false;
    // Closing the frame destroys the native window before its GL objects may be gone: they
    // are still deleted in their context, current on the spare surface.
    if (!handle())
        return spare_->isValid() && context_->makeCurrent(spare_.get());
    return context_->makeCurrent(this);
}

bool ViewportWindow::isCurrent() const {
    return context_ && QOpenGLContext::currentContext() == context_.get() &&
           context_->surface() == this;
}

bool ViewportWindow::swapBuffers() {
    if (!context_)
        return false;
    // A window not on screen has nothing to show; the next exposure draws again.
    if (!isExposed())
        return true;
    if (keepFrames_)
        lastFrame_ = readBackBuffer();
    context_->swapBuffers(this);
    return true;
}

QImage ViewportWindow::readBackBuffer() const {
    QImage image(pixelWidth(), pixelHeight(), QImage::Format_RGBA8888);
    GLint readFramebuffer = 0;
    GLint packAlignment = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // The device keeps its own record of the GL state: give back what it set.
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    // GL's rows run bottom up.
    return image.mirrored();
}

int ViewportWindow::pixelWidth() const {
    return static_cast<int>(width() * devicePixelRatio());
}

int ViewportWindow::pixelHeight() const {
    return static_cast<int>(height() * devicePixelRatio());
}

void ViewportWindow::setSwapInterval(int interval) {
    // The interval is part of the surface format; it takes effect for a context made
    // after the change.
    if (!context_)
        setFormat(viewportFormat(interval));
}

void ViewportWindow::exposeEvent(QExposeEvent*) {
    if (isExposed() && onExposed)
        onExposed();
}

void ViewportWindow::mousePressEvent(QMouseEvent* event) {
    if (onMouse)
        onMouse(*event);
}

void ViewportWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (onMouse)
        onMouse(*event);
}

void ViewportWindow::mouseMoveEvent(QMouseEvent* event) {
    if (onMouse)
        onMouse(*event);
}

bool ViewportWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        if (onDrag)
            onDrag(*event);
        else
            event->ignore();
        return true;
    default:
        return QWindow::event(event);
    }
}

void ViewportWindow::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (onWheel)
        onWheel(*event);
}

} // namespace tamblo
