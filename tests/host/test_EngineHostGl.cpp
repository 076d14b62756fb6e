/*
 * Renders three frames through an EngineHost on an offscreen OpenGL window and checks the result
 * in the window's pixels. A portal listener clears the target as each pass begins, the host
 * presents the frame, and the centre pixel must then have the clear colour. No manual clock is
 * installed, so the test calls renderFrame() repeatedly until enough time has passed for a frame
 * to count.
 */
#include "host/EngineHost.h"

#include "engine/records/ContextKeys.h"
#include "engine/records/ContextRegistry.h"
#include "engine/records/DisplayInfo.h"
#include "engine/records/FrameClock.h"
#include "platform/gpu/Device.h"
#include "platform/gpu/gl/GlSystem.h"
#include "platform/gpu/gl/OffscreenWindow.h"
#include "platform/os/MessageBoxRecorder.h"
#include "renderer/Portal.h"
#include "renderer/PortalContext.h"
#include "renderer/PortalListener.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace trelis;

namespace {

// Clears the back buffer to a colour before each pass, as a camera's target would.
class ClearingListener : public PortalListener {
public:
    explicit ClearingListener(gpu::Device* device) : device_(device) {}
    void beforePass(Portal&) override {
        // The colour is packed as alpha, red, green, blue: opaque, with red 0x20, green 0x40 and
        // blue 0xA0.
        device_->Clear(0, nullptr, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, 0xFF2040A0u, 1.0f,
                       0);
        ++passes;
    }
    void afterPass(Portal&) override {}
    int passes = 0;

private:
    gpu::Device* device_;
};

} // namespace

TEST(EngineHostGl, RendersFramesOnTheHeadlessWindow) {
    std::filesystem::current_path(TAMBLO_SOURCE_DIR "/data"); // "../data/" is the repository's data
    auto window = gpu::gl::OffscreenWindow::create(320, 240);
    ASSERT_TRUE(window) << "no headless OpenGL";
    os::MessageBoxRecorder boxes;
    EngineHost host(window.get(),
                    [](std::uint32_t version) { return gpu::gl::createSystem(version); });
    ASSERT_TRUE(host.active());
    EXPECT_TRUE(boxes.boxes().empty());
    // Only the prefix is compared, because the rest depends on the adapter.
    EXPECT_EQ(host.deviceStats().substr(0, 4), "HAL ");
    EXPECT_EQ(DisplayInfo::instance().width, 320);

    ClearingListener clearing(host.device());
    Portal view;
    view.addListener(&clearing);
    auto& portals = *ContextRegistry::instance().get(contextKey::portal);
    portals.addPortal(&view);
    // Taken as a baseline, so that presents made during start-up are not counted.
    const int presentsBefore = window->presentCount();
    for (int frame = 0; frame < 3; ++frame) {
        view.requestRender();
        // A frame draws once time has passed since the last one.
        for (int attempt = 0; attempt < 1000 && FrameClock::instance().frameNumber == frame;
             ++attempt)
            ASSERT_EQ(host.renderFrame(), gpu::S_OK);
    }
    // Also catches a frame that used up its 1000 attempts without being drawn.
    EXPECT_EQ(FrameClock::instance().frameNumber, 3);
    EXPECT_EQ(clearing.passes, 3);
    EXPECT_EQ(window->presentCount() - presentsBefore, 3);
    const gpu::Image image = window->readPixels();
    // The middle of the 320 by 240 window.
    EXPECT_EQ(image.pixel(160, 120), 0xFF2040A0u);

    // Must precede cleanupAll(), which destroys the context that this reference points to.
    portals.removePortal(&view);
    host.cleanupAll();
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.boxes()[0].text;
}
