/*
 * Stands in for a real window: the code under test moves, restyles or closes it through
 * os::Window, and a test reads the public fields or resizes it directly. Changing the bounds
 * notifies nobody, so a test has to report a new size itself.
 */
#pragma once

#include "platform/os/Window.h"

// A window without a screen: rectangles and style kept in memory.
class FakeWindow final : public os::Window {
public:
    FakeWindow(int width, int height) : bounds{10, 20, 10 + width, 20 + height} {}

    // There is no border, so the client area is as large as the window.
    os::Rect clientRect() const override { return {0, 0, bounds.width(), bounds.height()}; }
    os::Rect windowRect() const override { return bounds; }
    void setWindowRect(const os::Rect& rect) override { bounds = rect; }
    std::uint32_t style() const override { return windowStyle; }
    void setStyle(std::uint32_t value) override { windowStyle = value; }
    void show(bool shown) override { visible = shown; }
    bool isVisible() const override { return visible; }
    void requestClose() override { ++closeRequests; }
    os::GlSurface* glSurface() override { return nullptr; }

    void resize(int width, int height) {
        bounds = {bounds.left, bounds.top, bounds.left + width, bounds.top + height};
    }

    os::Rect bounds;
    std::uint32_t windowStyle = 0x40000000u; // a child window
    bool visible = true;
    int closeRequests = 0;
};
