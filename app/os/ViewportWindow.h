#pragma once

// epoxy must come before any Qt GL header.
#include <epoxy/gl.h>

#include "platform/os/GlSurface.h"
#include "platform/os/Window.h"

#include <QImage>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <memory>

class QOffscreenSurface;
class QOpenGLContext;

namespace tamblo {

// The editor's viewport: a native window with its own OpenGL 3.3 core context,
// which the GL device is the only user of. The context outlives the native
// window (made current on a spare surface once that is gone), so the device's GL
// objects can always be deleted in it. The device draws on it as on any
// os::Window; mouse events and exposure are passed to the callbacks the form
// view sets.
class ViewportWindow final : public QWindow, public os::Window, public os::GlSurface {
public:
    ViewportWindow();
    ~ViewportWindow() override;
    ViewportWindow(const ViewportWindow&) = delete;
    ViewportWindow& operator=(const ViewportWindow&) = delete;

    // Mouse events with the pointer in global (screen) pixels.
    std::function<void(QMouseEvent&)> onMouse;
    // Drag and drop events (enter, move, leave, drop), positions in the window's pixels.
    std::function<void(QEvent&)> onDrag;
    // Wheel events, with the pointer in global (screen) pixels.
    std::function<void(QWheelEvent&)> onWheel;
    // The window needs drawing (shown, uncovered, resized).
    std::function<void()> onExposed;
    // The device asked to close its window.
    std::function<void()> onCloseRequest;

    // Keeping frames, each swap first copies the picture it shows; the last one
    // shown is lastFrame() (a null image before any).
    void setKeepFrames(bool keep) { keepFrames_ = keep; }
    const QImage& lastFrame() const { return lastFrame_; }

    // os::Window
    os::Rect clientRect() const override;
    os::Rect windowRect() const override;
    void setWindowRect(const os::Rect& bounds) override;
    std::uint32_t style() const override { return style_; }
    void setStyle(std::uint32_t style) override { style_ = style; }
    void show(bool visible) override { setVisible(visible); }
    bool isVisible() const override { return QWindow::isVisible(); }
    void requestClose() override;
    os::GlSurface* glSurface() override { return this; }

    // os::GlSurface
    bool makeCurrent() override;
    bool isCurrent() const override;
    bool swapBuffers() override;
    std::uint32_t defaultFramebuffer() const override { return 0; }
    int pixelWidth() const override;
    int pixelHeight() const override;
    void setSwapInterval(int interval) override;

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ensureContext();
    QImage readBackBuffer() const;

    std::unique_ptr<QOpenGLContext> context_;
    // Where the context is made current once the native window is gone.
    std::unique_ptr<QOffscreenSurface> spare_;
    bool contextFailed_ = false;
    std::uint32_t style_ = 0;
    bool keepFrames_ = false;
    QImage lastFrame_;
};

} // namespace tamblo
