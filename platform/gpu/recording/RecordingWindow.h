#pragma once

#include "platform/os/Window.h"

#include <cstdint>

namespace os {
class GlSurface;
}

namespace gpu::recording {

// A window for devices that draw nothing: it keeps the rectangles, style and
// visibility it is given and counts close requests. It has no GL surface.
class RecordingWindow final : public os::Window {
public:
    // A window whose client area is width x height, at (0, 0) with no border.
    RecordingWindow(int width = 640, int height = 480);

    os::Rect clientRect() const override { return {0, 0, clientWidth_, clientHeight_}; }
    os::Rect windowRect() const override { return bounds_; }
    // Moves the window; the client area takes the new size.
    void setWindowRect(const os::Rect& bounds) override;

    std::uint32_t style() const override { return style_; }
    void setStyle(std::uint32_t style) override { style_ = style; }

    void show(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }

    void requestClose() override { ++closeRequests_; }
    int closeRequests() const { return closeRequests_; }

    os::GlSurface* glSurface() override { return nullptr; }

    // Changes the client size (as a user resizing the window would).
    void resize(int width, int height);

private:
    int clientWidth_;
    int clientHeight_;
    os::Rect bounds_;
    std::uint32_t style_ = 0;
    bool visible_ = true;
    int closeRequests_ = 0;
};

} // namespace gpu::recording
