#pragma once

#include "platform/gpu/Image.h"
#include "platform/os/GlSurface.h"
#include "platform/os/Window.h"

#include <memory>

namespace gpu::gl {

class EglContext;

// A window without a screen: an EGL surfaceless OpenGL 3.3 core context whose
// "default framebuffer" is a framebuffer object of the window's size. Devices draw
// on it like on any window; after Present its pixels can be read. Needs no display
// server (Mesa's surfaceless platform).
//
//   auto window = gpu::gl::OffscreenWindow::create(320, 240);
//   gpu::System* system = gpu::gl::createSystem(gpu::D3D_SDK_VERSION);
//   ... CreateDevice(0, D3DDEVTYPE_HAL, window.get(), ...), draw, Present ...
//   window->readPixels().savePng(TAMBLO_TEST_OUTPUT_DIR "/picture.png");
class OffscreenWindow final : public os::Window, public os::GlSurface {
public:
    // Null when no EGL surfaceless OpenGL 3.3 core context can be made.
    static std::unique_ptr<OffscreenWindow> create(int width, int height);
    ~OffscreenWindow() override;
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    // Changes the client size (and the framebuffer with it, contents undefined).
    void resize(int width, int height);
    // What was last presented, top row first.
    Image readPixels();
    // Number of swapBuffers calls so far.
    int presentCount() const { return presentCount_; }
    // Whether requestClose was called.
    bool closeRequested() const { return closeRequested_; }

    // os::Window
    os::Rect clientRect() const override;
    os::Rect windowRect() const override;
    void setWindowRect(const os::Rect& bounds) override;
    std::uint32_t style() const override { return style_; }
    void setStyle(std::uint32_t style) override { style_ = style; }
    void show(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }
    void requestClose() override { closeRequested_ = true; }
    os::GlSurface* glSurface() override { return this; }

    // os::GlSurface
    bool makeCurrent() override;
    bool isCurrent() const override;
    bool swapBuffers() override;
    std::uint32_t defaultFramebuffer() const override { return framebuffer_; }
    int pixelWidth() const override { return bounds_.width(); }
    int pixelHeight() const override { return bounds_.height(); }
    void setSwapInterval(int) override {}

private:
    OffscreenWindow(std::unique_ptr<EglContext> context, int width, int height);
    void makeFramebuffer();
    void deleteFramebuffer();

    std::unique_ptr<EglContext> context_;
    os::Rect bounds_;
    std::uint32_t style_ = 0;
    bool visible_ = true;
    bool closeRequested_ = false;
    int presentCount_ = 0;
    std::uint32_t framebuffer_ = 0;
    std::uint32_t colorBuffer_ = 0;
};

} // namespace gpu::gl
