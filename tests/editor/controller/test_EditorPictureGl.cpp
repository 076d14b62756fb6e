#include "editor/controller/EditorController.h"
#include "editor/controller/ViewCamera.h"
#include "editor/world/GameDatabase.h"
#include "editor/world/LevelChanges.h"
#include "editor/world/LevelLoader.h"
#include "engine/framework/FrameTimer.h"
#include "game/entities/StaticEntity.h"
#include "game/level/LevelReader.h"
#include "host/EngineHost.h"
#include "platform/gpu/gl/GlSystem.h"
#include "platform/gpu/gl/OffscreenWindow.h"
#include "platform/math/CameraLookingAt.h"
#include "platform/os/MessageBoxRecorder.h"
#include "renderer/RenderList.h"
#include "tests/engine/framework/ManualClock.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace trelis;

namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

Rgb rgb(gpu::D3DCOLOR argb) {
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff)};
}

// The editor on headless OpenGL with the bundled kit: a road piece seen from above and in
// front, the mouse where the picture should show the pick.
class EditorPictureGl : public ::testing::Test {
protected:
    static constexpr int width = 320;
    static constexpr int height = 240;

    void SetUp() override {
        std::filesystem::current_path(TAMBLO_SOURCE_DIR "/data");
        window = gpu::gl::OffscreenWindow::create(width, height);
        if (!window) {
            GTEST_SKIP() << "no headless OpenGL";
        }
        FrameTimer::instance().setClock(clock);
        host = std::make_unique<EngineHost>(
            window.get(), [](std::uint32_t version) { return gpu::gl::createSystem(version); });
        ASSERT_TRUE(host->active());
        controller = std::make_unique<EditorController>();
        controller->attach();
        host->setController(controller.get());
        controller->setMode(EditorController::createMode);
        controller->overlayList()->setEnabled(false);
    }

    void TearDown() override {
        GameDatabase::destroy();
        if (host) {
            host->setController(nullptr);
        }
        controller.reset();
        if (host) {
            host->cleanupAll();
            host.reset();
        }
        FrameTimer::instance().setClock(os::Clock::steady());
    }

    gpu::Image frame() {
        clock.now += 0.1;
        EXPECT_EQ(host->renderFrame(), gpu::S_OK);
        return window->readPixels();
    }

    // The mouse over the pixel; two frames later what lies there is hovered and drawn so.
    gpu::Image hoverPixel(int x, int y) {
        controller->setMousePosition(2.0f * x / width - 1.0f, 2.0f * y / height - 1.0f);
        frame();
        return frame();
    }

    ManualClock clock;
    os::MessageBoxRecorder boxes;
    std::unique_ptr<gpu::gl::OffscreenWindow> window;
    std::unique_ptr<EngineHost> host;
    std::unique_ptr<EditorController> controller;
};

} // namespace

TEST_F(EditorPictureGl, TheStaticUnderTheMouseIsDrawnReddishAndLinkModeShowsTripods) {
    // The camera 30 units behind and 20 above the road's start, looking down at its middle.
    controller->camera()->setLocal(math::cameraLookingAt({0, 20, -26}, {0, 0, 4}));
    frame();
    controller->createStatic("road_straight");
    auto& road = static_cast<StaticEntity&>(
        *GameDatabase::instance().level().statics().findEntity("road_straight000"));
    road.setLocal({});

    // The centre of the picture looks at the road's middle.
    const int x = width / 2;
    const int y = height / 2;
    const Rgb plain = rgb(hoverPixel(10, 10).pixel(x, y));
    EXPECT_EQ(controller->hoveredStatic(), nullptr);
    const gpu::Image picked = hoverPixel(x, y);
    ASSERT_EQ(controller->hoveredStatic(), &road);
    const Rgb tinted = rgb(picked.pixel(x, y));
    EXPECT_GT(tinted.r - tinted.g, plain.r - plain.g + 10)
        << "plain " << plain.r << "," << plain.g << "," << plain.b << " picked " << tinted.r << ","
        << tinted.g << "," << tinted.b;
    picked.savePng(TAMBLO_TEST_OUTPUT_DIR "/editor_picked_static.png");

    // In link mode the tripods at the two tags show while the overlay list is enabled.
    controller->setMode(EditorController::linkMode);
    const gpu::Image withoutTripods = hoverPixel(10, 10);
    controller->overlayList()->setEnabled(true);
    const gpu::Image withTripods = frame();
    withTripods.savePng(TAMBLO_TEST_OUTPUT_DIR "/editor_link_mode.png");
    int changed = 0;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            changed += withTripods.pixel(px, py) != withoutTripods.pixel(px, py);
        }
    }
    EXPECT_GT(changed, 50);
    EXPECT_TRUE(boxes.boxes().empty());
}

// A whole frame of the medium example, tags and all, as drawn before the renderer, picking and
// level updates were made to skip work: every pixel must stay the same.
TEST_F(EditorPictureGl, AFrameOfTheMediumExampleKeepsEveryPixel) {
    LevelChanges changes = controller->changes();
    LevelLoader(changes, controller->nameCounters())
        .load(readLevel(TAMBLO_SOURCE_DIR "/examples/medium.lua"));
    controller->overlayList()->setEnabled(true);
    controller->camera()->setLocal(math::cameraLookingAt({20, 110, -70}, {20, 0, 25}));
    // The mouse over the crossing at the origin, so the frame shows a hovered static too.
    controller->setMousePosition(-0.3f, 0.45f);
    frame();
    const gpu::Image drawn = frame();
    drawn.savePng(TAMBLO_TEST_OUTPUT_DIR "/editor_medium_frame.png");

    int expectedWidth = 0;
    int expectedHeight = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> expected(
        stbi_load(TAMBLO_FIXTURES_DIR "/EditorFrame/medium.png", &expectedWidth, &expectedHeight,
                  &channels, 4),
        &stbi_image_free);
    ASSERT_TRUE(expected) << "no picture to compare with";
    ASSERT_EQ(expectedWidth, drawn.width);
    ASSERT_EQ(expectedHeight, drawn.height);
    int differing = 0;
    for (std::size_t i = 0; i < drawn.rgba.size(); i += 4) {
        differing += !std::equal(&drawn.rgba[i], &drawn.rgba[i] + 4, expected.get() + i);
    }
    EXPECT_EQ(differing, 0) << "see " TAMBLO_TEST_OUTPUT_DIR "/editor_medium_frame.png";
    EXPECT_TRUE(boxes.boxes().empty());
}
