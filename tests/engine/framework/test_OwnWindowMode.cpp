/*
 * Tests the mode in which DeviceApp makes and runs its own window, with the platform side replaced
 * by an in-memory host. run() polls the host and renders while no message is waiting; most tests
 * skip the loop and pass messages straight to windowProc() through send(). The fake window raises
 * no messages, so a test that resizes it must also send the matching ones. Notifications gather in
 * events, which start() empties after creation so that a test sees only what its own messages
 * caused.
 */
#include "engine/framework/DeviceApp.h"

#include "engine/framework/FrameTimer.h"
#include "engine/framework/OwnWindowHost.h"
#include "platform/gpu/recording/RecordingDevice.h"
#include "platform/os/MessageBoxRecorder.h"
#include "platform/os/WindowStyle.h"
#include "tests/engine/catalog/RecordingMachine.h"
#include "tests/engine/dialog/FakeSettingsControls.h"
#include "tests/engine/framework/FakeWindow.h"
#include "tests/engine/framework/ManualClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

using namespace gpu;
using namespace trelis;
using testing::ElementsAre;

namespace {

// The platform side of own-window mode in memory. Until `idlePolls` runs out,
// polls find no message (and time moves on); then queued messages arrive.
class FakeOwnWindowHost final : public OwnWindowHost {
public:
    explicit FakeOwnWindowHost(ManualClock& clock) : clock_(clock) {}

    os::Window* createWindow(const std::string& caption, int clientWidth, int clientHeight,
                             std::uint32_t windowStyle) override {
        title = caption;
        window = std::make_unique<FakeWindow>(clientWidth, clientHeight);
        window->windowStyle = windowStyle;
        return window.get();
    }
    void destroyWindow() override { destroyed = true; }
    // An idle poll moves the clock by 0.01 because a frame with no elapsed time would not be
    // rendered. Once idlePolls is used up the queue is tried, and an empty queue gives false
    // without moving the clock.
    bool peekMessage(WindowMessage& message) override {
        if (idlePolls > 0) {
            --idlePolls;
            clock_.now += 0.01;
            return false;
        }
        return waitMessage(message);
    }
    // Returns false at once when the queue is empty, where a real wait would block. Messages come
    // out in the order they were posted.
    bool waitMessage(WindowMessage& message) override {
        if (queue.empty())
            return false;
        message = queue.front();
        queue.pop_front();
        return true;
    }
    void postMessage(const WindowMessage& message) override { queue.push_back(message); }
    // A cursor with a mask but no colours, using the same mask bits as the first case of the
    // CursorImage test below.
    CursorImage classCursor() const override { return {2, 4, 1, 0, {1, 0, 0, 0, 0, 1, 0, 0}, {}}; }

    std::string title;
    std::unique_ptr<FakeWindow> window;
    std::deque<WindowMessage> queue;
    int idlePolls = 0;
    bool destroyed = false;

private:
    ManualClock& clock_;
};

class OwnWindowApp : public DeviceApp {
public:
    explicit OwnWindowApp(trelis::DeviceAppSettings settings) : DeviceApp(std::move(settings)) {}
    HRESULT onDeviceCreated() override { return note("created"); }
    HRESULT onDeviceRestored() override { return note("restored"); }
    HRESULT onDeviceInvalidated() override { return note("invalidated"); }
    HRESULT onDeviceDeleted() override { return note("deleted"); }
    HRESULT onShutdown() override { return note("shutdown"); }
    HRESULT onRender() override { return note("render"); }
    std::vector<std::string> events;

private:
    HRESULT note(const char* name) {
        events.emplace_back(name);
        return S_OK;
    }
};

// The clock is declared before the host, which keeps a reference to it, and the app comes last so
// that it is destroyed before the host it was given.
class OwnWindowTest : public ::testing::Test {
protected:
    explicit OwnWindowTest(trelis::DeviceAppSettings settings = {})
        : host(clock), app(std::move(settings)) {
        FrameTimer::instance().setClock(clock);
        FrameTimer::instance().execute(FrameTimer::Command::Reset);
        app.setOwnWindowHost(&host);
    }
    ~OwnWindowTest() override {
        app.cleanupAll();
        FrameTimer::instance().setClock(os::Clock::steady());
    }

    void start() {
        ASSERT_EQ(app.create(machine.factory()), S_OK);
        app.events.clear();
    }
    std::intptr_t send(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
        return app.windowProc(host.window.get(), message, wParam, lParam);
    }
    // Shows what the device itself was told, as opposed to what the app has stored. Use it only
    // while the app has a device, because the result of the cast is dereferenced.
    recording::RecordingDevice& device() {
        return *dynamic_cast<recording::RecordingDevice*>(app.device());
    }

    RecordingMachine machine;
    ManualClock clock;
    os::MessageBoxRecorder boxes;
    FakeOwnWindowHost host;
    OwnWindowApp app;
};

} // namespace

TEST_F(OwnWindowTest, CreateMakesTheWindowOfTheTitleAndSize) {
    start();
    // The settings are left at their defaults, so this title and the 400 by 300 client size below
    // are the default ones.
    EXPECT_EQ(host.title, "D3D9 Application");
    ASSERT_TRUE(host.window);
    EXPECT_EQ(app.deviceWindow(), host.window.get());
    EXPECT_EQ(host.window->windowStyle, os::WS_OVERLAPPEDWINDOW | os::WS_VISIBLE);
    EXPECT_EQ(app.presentParameters().BackBufferWidth, 400u);
    EXPECT_EQ(app.presentParameters().BackBufferHeight, 300u);
}

TEST_F(OwnWindowTest, RunRendersWhileIdleAndEndsWithTheCloseCommand) {
    start();
    // Three polls find nothing and give three frames; the next one delivers the exit command,
    // which tears everything down before run() returns.
    host.idlePolls = 3;
    host.postMessage({WM_COMMAND, IDM_EXIT, 0});
    EXPECT_EQ(app.run(), 0);
    EXPECT_THAT(app.events,
                ElementsAre("render", "render", "render", "invalidated", "deleted", "shutdown"));
    EXPECT_TRUE(host.destroyed);
    EXPECT_EQ(machine.liveObjects(), 0u);
    send(WM_CLOSE); // a second close does nothing
    EXPECT_EQ(app.events.size(), 6u);
}

TEST_F(OwnWindowTest, SizeMessagesPauseAndResize) {
    start();
    // Minimizing pauses the app. Restoring ends that pause and also picks up the size changed in
    // between, with a single reset.
    send(WM_SIZE, SIZE_MINIMIZED);
    EXPECT_FALSE(app.active());
    host.window->resize(500, 300);
    send(WM_SIZE, SIZE_RESTORED);
    EXPECT_TRUE(app.active());
    EXPECT_EQ(machine.count("Reset"), 1u);
    EXPECT_EQ(app.presentParameters().BackBufferWidth, 500u);

    // A drag pauses the app from here to WM_EXITSIZEMOVE. Sizes reported on the way cause no
    // reset, so a whole drag costs one reset, at the final size.
    send(WM_ENTERSIZEMOVE);
    EXPECT_FALSE(app.active());
    host.window->resize(520, 320);
    send(WM_SIZE, SIZE_RESTORED); // while dragging: handled when it ends
    EXPECT_EQ(machine.count("Reset"), 1u);
    send(WM_EXITSIZEMOVE);
    EXPECT_TRUE(app.active());
    EXPECT_EQ(machine.count("Reset"), 2u);
    EXPECT_EQ(app.backBufferDesc().Height, 320u);

    // Neither message may leave a pause behind, or the app would stay inactive for good.
    send(WM_SIZE, SIZE_MAXIMIZED);
    send(WM_SIZE, SIZE_RESTORED);
    EXPECT_TRUE(app.active());
}

TEST_F(OwnWindowTest, PaintWhilePausedRendersAndPresents) {
    start();
    send(WM_PAINT);
    EXPECT_TRUE(app.events.empty()); // active: frames come from the loop
    app.pause(true);
    // The clock has not moved, yet this paint draws: the rule that skips frames without elapsed
    // time does not hold for a paused window, which would otherwise stay blank when uncovered.
    send(WM_PAINT);
    EXPECT_THAT(app.events, ElementsAre("render"));
    EXPECT_EQ(machine.count("Present"), 1u);
    app.pause(false);
}

class FullscreenCursorTest : public OwnWindowTest {
protected:
    FullscreenCursorTest() : OwnWindowTest({.showCursorWhenFullscreen = true}) {}
};

TEST_F(FullscreenCursorTest, ToggleFullscreenResetsTheSameDeviceBothWays) {
    start();
    // Kept to check that going back to windowed mode restores the position as well as the size.
    const os::Rect bounds = host.window->bounds;
    send(WM_COMMAND, IDM_TOGGLEFULLSCREEN);
    EXPECT_FALSE(app.windowed());
    EXPECT_EQ(app.settings().fullscreenIndex, DeviceSettings::kFullscreen);
    // Read from the device, so this shows that the reset got there and not just that the settings
    // changed.
    EXPECT_FALSE(device().presentParameters().Windowed);
    EXPECT_EQ(device().presentParameters().BackBufferWidth, 1024u);
    EXPECT_EQ(host.window->windowStyle, os::WS_POPUP | os::WS_VISIBLE | os::WS_SYSMENU);
    EXPECT_EQ(machine.count("SetCursorProperties"), 1u);
    EXPECT_TRUE(device().cursorShown());
    // In fullscreen the window answers as pure client area and consumes the move command, so it
    // cannot be dragged away.
    EXPECT_EQ(send(WM_NCHITTEST), HTCLIENT);
    EXPECT_EQ(send(WM_SYSCOMMAND, SC_MOVE), 1);
    EXPECT_TRUE(app.active());

    send(WM_COMMAND, IDM_TOGGLEFULLSCREEN);
    EXPECT_TRUE(app.windowed());
    EXPECT_TRUE(device().presentParameters().Windowed);
    EXPECT_EQ(host.window->windowStyle, os::WS_OVERLAPPEDWINDOW | os::WS_VISIBLE);
    EXPECT_EQ(host.window->bounds, bounds);
    EXPECT_EQ(machine.count("Reset"), 2u);
    // Both switches reset the existing device. A deleted and created pair here would mean that it
    // had been replaced.
    EXPECT_THAT(app.events, ElementsAre("invalidated", "restored", "invalidated", "restored"));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(OwnWindowTest, FailedToggleGoesBackToWindowedAndMustExit) {
    start();
    // The reset fails after the switch has begun, so the windowed state and the window style both
    // have to be put back.
    machine.failCall("Reset", E_FAIL);
    send(WM_COMMAND, IDM_TOGGLEFULLSCREEN);
    EXPECT_TRUE(app.windowed());
    EXPECT_EQ(host.window->windowStyle, os::WS_OVERLAPPEDWINDOW | os::WS_VISIBLE);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text,
              "Could not reset the Direct3D device.\n\nThis program will now exit.");
}

TEST_F(OwnWindowTest, ChangeDeviceTakesTheDialogsChoice) {
    start();
    FakeSettingsControls controls;
    // Plays the user while the dialog is open: it picks an entry and then closes the dialog with
    // OK.
    controls.user = [](FakeSettingsControls& user) {
        ASSERT_TRUE(user.choose(DeviceSettingsControls::Device, "Reference"));
        user.click(DeviceSettingsControls::OK);
    };
    app.setSettingsControls(&controls);
    send(WM_COMMAND, IDM_CHANGEDEVICE);
    // Going from HAL to REF needs another device, so the whole teardown and creation runs, unlike
    // a fullscreen toggle, which only resets.
    EXPECT_THAT(app.events, ElementsAre("invalidated", "deleted", "created", "restored"));
    EXPECT_EQ(app.deviceStats(), "REF (simulated pure hw vp)");
    EXPECT_TRUE(app.active());

    // Cancelling must leave the device untouched, so not even a reset is expected.
    controls.user = [](FakeSettingsControls& user) { user.click(DeviceSettingsControls::Cancel); };
    app.events.clear();
    send(WM_COMMAND, IDM_CHANGEDEVICE);
    EXPECT_TRUE(app.events.empty());
}

TEST_F(OwnWindowTest, OtherMessagesAndSuspendQueries) {
    start();
    // Answering 1 grants the request to suspend.
    EXPECT_EQ(send(WM_POWERBROADCAST, PBT_APMQUERYSUSPEND), 1);
    EXPECT_EQ(send(WM_POWERBROADCAST, PBT_APMRESUMESUSPEND), 1);
    EXPECT_EQ(send(WM_NCHITTEST), 0); // windowed: left to the window
    // The position is packed into lParam and has to reach the device's cursor as x 12 and y 34.
    send(WM_MOUSEMOVE, 0, makeParam(12, 34));
    EXPECT_TRUE(machine.log().contains("SetCursorPosition(12, 34, 0)"));
}

TEST(CursorImage, MonochromeCursorsTakeTheirColoursFromTheLowerHalf) {
    // The upper two rows of the mask say where the screen shows through and the lower two give the
    // colour. Pixel 0 has 1 above and 0 below and is transparent; pixel 1 has 0 and 1 and is
    // white; the other two have 0 and 0 and are opaque black.
    const CursorImage monochrome{2, 4, 0, 0, {1, 0, 0, 0, 0, 1, 0, 0}, {}};
    EXPECT_EQ(monochrome.imageHeight(), 2);
    EXPECT_THAT(monochrome.argbPixels(), ElementsAre(0u, 0xFFFFFFFFu, 0xFF000000u, 0xFF000000u));
    // With colours present the mask only decides opacity: 0 gives the colour full alpha, and 1
    // gives plain 0, dropping 0xABCDEF.
    const CursorImage coloured{2, 1, 0, 0, {0, 1}, {0x123456u, 0xABCDEFu}};
    EXPECT_THAT(coloured.argbPixels(), ElementsAre(0xFF123456u, 0u));
    // A 4 by 4 mask needs 16 entries and has two, so the result is empty and nothing is read past
    // the end.
    const CursorImage truncated{4, 4, 0, 0, {0, 0}, {}};
    EXPECT_TRUE(truncated.argbPixels().empty());
}
