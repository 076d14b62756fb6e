/*
 * Tests how DeviceApp chooses a device, creates it, loses and resets it and cleans up, with the
 * machine, window, clock and message boxes replaced by in-memory fakes. A test typically edits the
 * machine's catalog or injects a failing call, runs create() and compares the recorded
 * notifications, boxes and call counts. Catalog edits have to come before create(), because the
 * device is chosen there. The frame timer is a single shared instance, so the fixture points it at
 * its own clock and puts the steady clock back afterwards.
 */
#include "engine/framework/DeviceApp.h"

#include "engine/catalog/VertexProcessing.h"
#include "engine/framework/FrameTimer.h"
#include "platform/gpu/Device.h"
#include "platform/gpu/System.h"
#include "platform/gpu/Texture.h"
#include "platform/os/MessageBoxRecorder.h"
#include "platform/os/WindowStyle.h"
#include "tests/engine/catalog/RecordingMachine.h"
#include "tests/engine/framework/FakeWindow.h"
#include "tests/engine/framework/ManualClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace gpu;
using testing::ElementsAre;
using trelis::DeviceApp;
using trelis::DeviceSettings;
using trelis::ErrorKind;
using trelis::FrameTimer;

namespace {

// Records the notifications it receives; results can be made to fail.
class TestApp : public DeviceApp {
public:
    explicit TestApp(trelis::DeviceAppSettings settings = {}) : DeviceApp(std::move(settings)) {}
    HRESULT onInit() override { return note("onInit", initResult); }
    HRESULT onDeviceCreated() override { return note("onDeviceCreated", createdResult); }
    HRESULT onDeviceRestored() override { return note("onDeviceRestored", restoredResult); }
    HRESULT onDeviceInvalidated() override { return note("onDeviceInvalidated", S_OK); }
    HRESULT onDeviceDeleted() override { return note("onDeviceDeleted", S_OK); }
    HRESULT onShutdown() override { return note("onShutdown", S_OK); }
    HRESULT onRender() override { return note("onRender", renderResult); }

    // These four functions open up state inherited from DeviceApp. Three return references, so a
    // change made by a test acts on the app itself.
    void useWindow(os::Window* window) { deviceWindow_ = window; }
    trelis::DeviceCatalog::Requirements& requirements() { return catalog_.requirements; }
    DeviceSettings& mutableSettings() { return settings_; }
    gpu::D3DSURFACE_DESC& mutableBackBufferDesc() { return backBufferDesc_; }

    std::vector<std::string> events;
    HRESULT initResult = S_OK;
    HRESULT createdResult = S_OK;
    HRESULT restoredResult = S_OK;
    HRESULT renderResult = S_OK;

private:
    // The name is logged whatever the result is, so a notification that fails still appears in
    // events. The tests of undoing a failed creation depend on that.
    HRESULT note(const char* name, HRESULT result) {
        events.emplace_back(name);
        return result;
    }
};

// The app is declared last and therefore destroyed first, while the machine, window, clock and box
// recorder it works with still exist. Keep that order when adding members.
class DeviceAppTest : public ::testing::Test {
protected:
    explicit DeviceAppTest(trelis::DeviceAppSettings settings = {})
        : window(800, 600), app(std::move(settings)) {
        // The clock is set before the reset so that the timer takes its base time from the manual
        // clock, not from the steady one.
        FrameTimer::instance().setClock(clock);
        FrameTimer::instance().execute(FrameTimer::Command::Reset);
        app.useWindow(&window);
        // The depth buffer asked for here comes back in later tests as D16, both in the present
        // parameters and in the frame statistics text.
        app.requirements().usesDepthBuffer = true;
        app.requirements().minimumDepthBits = 16;
    }
    ~DeviceAppTest() override {
        // This also runs after tests that have already cleaned up or whose create() failed, so
        // cleanupAll() has to be harmless when repeated or when there is no device.
        app.cleanupAll();
        FrameTimer::instance().setClock(os::Clock::steady());
    }

    HRESULT create() { return app.create(machine.factory()); }

    RecordingMachine machine;
    FakeWindow window;
    ManualClock clock;
    os::MessageBoxRecorder boxes;
    TestApp app;
};

// A MustExit box adds this after the error's own message; a Continue box shows the message alone.
const std::string kMustExit = "\n\nThis program will now exit.";

} // namespace

TEST_F(DeviceAppTest, StartsInactiveAndCreatesTheDeviceInOrder) {
    EXPECT_FALSE(app.active());
    // The app begins with one pause outstanding, which a successful create() takes back. After the
    // failures to find a system or a compatible device, tested below, it stays inactive.
    EXPECT_EQ(app.pauseCount(), 1);
    ASSERT_EQ(create(), S_OK);
    EXPECT_THAT(app.events, ElementsAre("onInit", "onDeviceCreated", "onDeviceRestored"));
    EXPECT_TRUE(app.active());
    EXPECT_EQ(app.pauseCount(), 0);
    EXPECT_FALSE(FrameTimer::instance().stopped());
    ASSERT_NE(app.device(), nullptr);
    // A pure device is valid only together with hardware vertex processing. D3DCREATE_FPU_PRESERVE
    // keeps Direct3D from switching the thread's floating-point unit to single precision, which
    // would coarsen double arithmetic.
    EXPECT_EQ(app.behaviorFlags(),
              D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE | D3DCREATE_FPU_PRESERVE);
    EXPECT_EQ(app.backBufferDesc().Width, 800u);
    EXPECT_EQ(app.backBufferDesc().Height, 600u);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(DeviceAppTest, WindowedChoiceTakesTheHalCombinationMatchingTheDesktop) {
    ASSERT_EQ(create(), S_OK);
    const DeviceSettings& settings = app.settings();
    EXPECT_EQ(settings.fullscreenIndex, DeviceSettings::kWindowed);
    // Block 0 holds the windowed choice and block 1 the fullscreen one; fullscreenIndex tells
    // which is in use.
    const trelis::DeviceModeSettings& block = settings.modes[0];
    EXPECT_EQ(block.device->deviceType, D3DDEVTYPE_HAL);
    EXPECT_TRUE(block.combination->windowed);
    EXPECT_EQ(block.combination->adapterFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(block.combination->backBufferFormat,
              D3DFMT_X8R8G8B8); // over the A8R8G8B8 found first
    EXPECT_EQ(block.displayMode, (D3DDISPLAYMODE{1024, 768, 60, D3DFMT_X8R8G8B8}));
    EXPECT_EQ(block.depthStencilFormat, D3DFMT_D16);
    EXPECT_EQ(block.multiSampleType, D3DMULTISAMPLE_NONE);
    EXPECT_EQ(block.vertexProcessing, trelis::PURE_HARDWARE_VP);
    EXPECT_EQ(block.presentInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_EQ(settings.windowedWidth, 800);
    EXPECT_EQ(settings.windowedHeight, 600);

    const D3DPRESENT_PARAMETERS& parameters = app.presentParameters();
    EXPECT_TRUE(parameters.Windowed);
    EXPECT_EQ(parameters.BackBufferWidth, 800u);
    EXPECT_EQ(parameters.BackBufferHeight, 600u);
    EXPECT_EQ(parameters.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(parameters.BackBufferCount, 1u);
    EXPECT_EQ(parameters.SwapEffect, D3DSWAPEFFECT_DISCARD);
    EXPECT_TRUE(parameters.EnableAutoDepthStencil);
    EXPECT_EQ(parameters.AutoDepthStencilFormat, D3DFMT_D16);
    EXPECT_EQ(parameters.Flags, D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL);
    // Direct3D requires a refresh rate of zero for a windowed device, although the desktop mode
    // kept in the settings says 60.
    EXPECT_EQ(parameters.FullScreen_RefreshRateInHz, 0u);
    EXPECT_EQ(parameters.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_EQ(parameters.hDeviceWindow, &window);
}

TEST_F(DeviceAppTest, WindowedChoicePrefersHalOverAnEarlierReferenceDevice) {
    // This reference points into the adapter list and is no longer valid once the insert below
    // shifts the elements, which is why the later lines go through machine.catalog again.
    auto& types = machine.catalog.adapters[0].deviceTypes;
    std::swap(types[0],
              types[1]); // REF listed first on the machine: the catalog still walks HAL first
    // After the copy and the erase, adapter 0 offers REF only and adapter 1 offers both REF and
    // HAL. Taking the first usable adapter would give 0, so the expected ordinal 1 shows that
    // device type outranks adapter order.
    machine.catalog.adapters.insert(machine.catalog.adapters.begin(), machine.catalog.adapters[0]);
    machine.catalog.adapters[0].deviceTypes.erase(machine.catalog.adapters[0].deviceTypes.begin() +
                                                  1); // REF only
    ASSERT_EQ(create(), S_OK);
    const trelis::DeviceModeSettings& block = app.settings().modes[0];
    EXPECT_EQ(block.adapter->adapterOrdinal, 1u);
    EXPECT_EQ(block.device->deviceType, D3DDEVTYPE_HAL);
}

// One list of modes offered by the adapter and the fullscreen mode expected out of it, for a
// desktop of 1024x768 at 60 Hz.
struct FullscreenModeCase {
    const char* name;
    std::vector<D3DDISPLAYMODE> modes;
    D3DDISPLAYMODE expected;
};

class FullscreenModeChoice : public DeviceAppTest,
                             public ::testing::WithParamInterface<FullscreenModeCase> {};

TEST_P(FullscreenModeChoice, FollowsTheDesktopMode) {
    machine.catalog.adapters[0].modes = GetParam().modes;
    ASSERT_EQ(create(), S_OK);
    const trelis::DeviceModeSettings& block = app.settings().modes[1];
    EXPECT_EQ(block.displayMode, GetParam().expected);
    EXPECT_FALSE(block.combination->windowed);
    EXPECT_EQ(block.combination->backBufferFormat, D3DFMT_X8R8G8B8);
    // Fullscreen keeps the default present interval, unlike the windowed block, which expects the
    // immediate one.
    EXPECT_EQ(block.presentInterval, D3DPRESENT_INTERVAL_DEFAULT);
}

constexpr D3DFORMAT X8 = D3DFMT_X8R8G8B8;
// The cases step down from the best match. First comes the exact desktop mode, then the desktop
// size at its highest rate, which is 85 although 75 is listed after it. In the third case 1024x600
// is listed later and has the desktop's width and rate, yet 1024x768 at 70 wins on size. Without a
// size match the width decides, and without that the first mode listed is taken.
INSTANTIATE_TEST_SUITE_P(
    Desktop1024x768at60, FullscreenModeChoice,
    ::testing::Values(
        FullscreenModeCase{"Exact",
                           {{640, 480, 60, X8}, {1024, 768, 60, X8}, {1024, 768, 85, X8}},
                           {1024, 768, 60, X8}},
        FullscreenModeCase{"HighestRateOfTheDesktopSize",
                           {{1024, 768, 70, X8}, {1024, 768, 85, X8}, {1024, 768, 75, X8}},
                           {1024, 768, 85, X8}},
        FullscreenModeCase{"DesktopSizeOverALaterModeOfItsWidth",
                           {{1024, 768, 70, X8}, {1024, 600, 60, X8}},
                           {1024, 768, 70, X8}},
        FullscreenModeCase{
            "DesktopWidth", {{800, 600, 60, X8}, {1024, 600, 60, X8}}, {1024, 600, 60, X8}},
        FullscreenModeCase{"FirstWhenNothingMatches",
                           {{800, 600, 60, X8}, {1280, 1024, 60, X8}},
                           {800, 600, 60, X8}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class StartFullscreenTest : public DeviceAppTest {
protected:
    // The settings pass through the fixture's constructor because TestApp receives them when it is
    // constructed, before a test body runs.
    StartFullscreenTest() : DeviceAppTest({.startFullscreen = true}) {}
};

TEST_F(StartFullscreenTest, StartFullscreenUsesTheFullscreenBlock) {
    ASSERT_EQ(create(), S_OK);
    EXPECT_EQ(app.settings().fullscreenIndex, DeviceSettings::kFullscreen);
    EXPECT_FALSE(app.windowed());
    const D3DPRESENT_PARAMETERS& parameters = app.presentParameters();
    EXPECT_FALSE(parameters.Windowed);
    // The back buffer takes the size of the display mode, 1024x768, and not that of the 800x600
    // window.
    EXPECT_EQ(parameters.BackBufferWidth, 1024u);
    EXPECT_EQ(parameters.BackBufferHeight, 768u);
    EXPECT_EQ(parameters.FullScreen_RefreshRateInHz, 60u);
    EXPECT_EQ(window.windowStyle, os::WS_POPUP | os::WS_VISIBLE | os::WS_SYSMENU);
}

// One device type with its capability bits and the text they should give. The HAL texts end with
// the adapter's description, while the REF texts leave it out.
struct DeviceStatsCase {
    const char* name;
    D3DDEVTYPE onlyType;
    std::uint32_t devCaps;
    const char* expected;
};

class DeviceStatsText : public DeviceAppTest,
                        public ::testing::WithParamInterface<DeviceStatsCase> {};

TEST_P(DeviceStatsText, NamesTypeProcessingAndAdapter) {
    auto& adapter = machine.catalog.adapters[0];
    adapter.description = "Example";
    // Only the type under test is left. Otherwise HAL would be preferred and the REF cases would
    // never reach their device. The remaining type is then at index 0, where its capabilities are
    // set.
    std::erase_if(adapter.deviceTypes,
                  [](const auto& type) { return type.type != GetParam().onlyType; });
    adapter.deviceTypes[0].caps.DevCaps = GetParam().devCaps;
    ASSERT_EQ(create(), S_OK);
    EXPECT_EQ(app.deviceStats(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceStatsText,
    ::testing::Values(DeviceStatsCase{"HalHardware", D3DDEVTYPE_HAL, D3DDEVCAPS_HWTRANSFORMANDLIGHT,
                                      "HAL (hw vp): Example"},
                      DeviceStatsCase{"HalPure", D3DDEVTYPE_HAL,
                                      D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE,
                                      "HAL (pure hw vp): Example"},
                      DeviceStatsCase{"HalSoftware", D3DDEVTYPE_HAL, 0, "HAL (sw vp): Example"},
                      DeviceStatsCase{"RefHardware", D3DDEVTYPE_REF, D3DDEVCAPS_HWTRANSFORMANDLIGHT,
                                      "REF (simulated hw vp)"},
                      DeviceStatsCase{"RefPure", D3DDEVTYPE_REF,
                                      D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE,
                                      "REF (simulated pure hw vp)"},
                      DeviceStatsCase{"RefSoftware", D3DDEVTYPE_REF, 0, "REF (sw vp)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(DeviceAppTest, DeviceStatsTextIsCutAt89Characters) {
    machine.catalog.adapters[0].description = std::string(200, 'x');
    ASSERT_EQ(create(), S_OK);
    // The text before the description is 18 characters long, so 71 of the 200 letters fit within
    // 89.
    EXPECT_EQ(app.deviceStats(), "HAL (pure hw vp): " + std::string(89 - 18, 'x'));
}

TEST_F(DeviceAppTest, NoSystemIsAMustExitError) {
    // The factory returns null, which ends create() before onInit; that is why events has to stay
    // empty.
    EXPECT_EQ(app.create([](std::uint32_t) -> System* { return nullptr; }),
              trelis::D3DAPPERR_NODIRECT3D);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text.substr(0, 38), "Could not initialize Direct3D. You may");
    EXPECT_EQ(boxes.boxes()[0].icon, os::MessageBoxIcon::Error);
    EXPECT_EQ(window.closeRequests, 1);
    EXPECT_TRUE(app.events.empty());
    EXPECT_FALSE(app.active());
}

TEST_F(DeviceAppTest, NoCompatibleDeviceIsAMustExitErrorAndReleasesTheSystem) {
    // An adapter without display modes yields no usable device, although its device types are
    // still listed.
    machine.catalog.adapters[0].modes.clear();
    EXPECT_EQ(create(), trelis::D3DAPPERR_NOCOMPATIBLEDEVICES);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text,
              "Could not find any compatible Direct3D\ndevices." + kMustExit);
    EXPECT_EQ(boxes.boxes()[0].caption, "D3D9 Application");
    EXPECT_EQ(app.system(), nullptr);
    // create() fails after the system has been made, so this count shows that the system was
    // released on the way out and not merely forgotten.
    EXPECT_EQ(machine.liveObjects(), 0u);
    EXPECT_FALSE(app.active());
    EXPECT_TRUE(app.events.empty());
}

TEST_F(DeviceAppTest, FailedHalCreationSwitchesToTheReferenceDeviceWithAWarning) {
    // The injected failure hits the HAL attempt, and the second attempt, on the reference device,
    // goes through. So create() reports success and the box is a warning without the exit text.
    machine.failCall("CreateDevice", E_FAIL);
    ASSERT_EQ(create(), S_OK);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Generic application error. Enable\ndebug output for detailed "
                                     "information.\n\nSwitching to the "
                                     "reference rasterizer,\na software device that implements the "
                                     "entire\nDirect3D feature set, but "
                                     "runs very slowly.");
    EXPECT_EQ(boxes.boxes()[0].icon, os::MessageBoxIcon::Warning);
    EXPECT_EQ(app.settings().modes[0].device->deviceType, D3DDEVTYPE_REF);
    EXPECT_EQ(app.deviceStats(), "REF (simulated pure hw vp)");
    EXPECT_TRUE(app.active());
}

TEST_F(DeviceAppTest, FailedDeviceObjectsAreUndoneBeforeTheSwitch) {
    app.createdResult = E_FAIL;
    EXPECT_EQ(create(), E_FAIL); // the reference device fails the same way
    // A failed onDeviceCreated is still followed by onDeviceDeleted, so that handler must cope
    // with objects that were only partly made. onDeviceRestored is not reached, hence no
    // onDeviceInvalidated. onInit runs once, not once for each device.
    EXPECT_THAT(app.events, ElementsAre("onInit", "onDeviceCreated", "onDeviceDeleted",
                                        "onDeviceCreated", "onDeviceDeleted"));
    // The first box is the warning about the switch and the second the final error. Comparing the
    // end of the second text is enough to tell it from a warning.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[1].text.substr(boxes.boxes()[1].text.size() - kMustExit.size()),
              kMustExit);
    EXPECT_EQ(app.device(), nullptr);
}

TEST_F(DeviceAppTest, MissingMediaDoesNotSwitchDevices) {
    app.restoredResult = trelis::FILE_NOT_FOUND_RESULT;
    EXPECT_EQ(create(), trelis::FILE_NOT_FOUND_RESULT);
    // The single onDeviceCreated proves that no second device was tried: a missing file would be
    // missing for the reference device too. Since onDeviceRestored was reached, both halves of the
    // teardown are expected, in reverse order.
    EXPECT_THAT(app.events, ElementsAre("onInit", "onDeviceCreated", "onDeviceRestored",
                                        "onDeviceInvalidated", "onDeviceDeleted"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Could not load required media." + kMustExit);
}

TEST_F(DeviceAppTest, NullReferenceDeviceWarnsAndGoesOn) {
    auto& adapter = machine.catalog.adapters[0];
    std::erase_if(adapter.deviceTypes,
                  [](const auto& type) { return type.type != D3DDEVTYPE_REF; });
    // Such a reference device can be created but draws nothing, so create() succeeds and the user
    // is only warned.
    adapter.deviceTypes[0].nullReference = true;
    ASSERT_EQ(create(), S_OK);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text.substr(0, 34), "Warning: Nothing will be rendered.");
    EXPECT_EQ(boxes.boxes()[0].icon, os::MessageBoxIcon::Warning);
}

TEST_F(DeviceAppTest, AfterAMustExitBoxEveryLaterErrorIsSilent) {
    // The first MustExit error silences the boxes after it, whether they are of kind Continue or
    // MustExit. Each call still returns the code it was given, so callers can pass the result on
    // whether or not a box appeared.
    EXPECT_EQ(app.showError(gpu::E_OUTOFMEMORY, ErrorKind::MustExit), gpu::E_OUTOFMEMORY);
    EXPECT_EQ(app.showError(gpu::D3DERR_OUTOFVIDEOMEMORY, ErrorKind::Continue),
              gpu::D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(app.showError(trelis::D3DAPPERR_RESETFAILED, ErrorKind::MustExit),
              trelis::D3DAPPERR_RESETFAILED);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Not enough memory." + kMustExit);
}

TEST_F(DeviceAppTest, ContinueBoxesKeepShowing) {
    app.showError(gpu::D3DERR_OUTOFVIDEOMEMORY, ErrorKind::Continue);
    // This code has no text of its own and falls back to the generic message.
    app.showError(0x12345, ErrorKind::Continue);
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, "Not enough video memory.");
    EXPECT_EQ(boxes.boxes()[1].text,
              "Generic application error. Enable\ndebug output for detailed information.");
    // Only a MustExit error asks the window to close; the test without a system expects one such
    // request.
    EXPECT_EQ(window.closeRequests, 0);
}

TEST_F(DeviceAppTest, PauseCountsNestedPauses) {
    ASSERT_EQ(create(), S_OK);
    // The count goes 1, 2, 1, 0 over these calls. The first pause stops the timer and only the
    // last release starts it again, so the app stays inactive while a single pause is open.
    app.pause(true);
    EXPECT_TRUE(FrameTimer::instance().stopped());
    app.pause(true);
    app.pause(false);
    EXPECT_FALSE(app.active());
    EXPECT_TRUE(FrameTimer::instance().stopped());
    app.pause(false);
    EXPECT_TRUE(app.active());
    EXPECT_FALSE(FrameTimer::instance().stopped());
}

TEST_F(DeviceAppTest, FrameRendersAndPresentsOnlyWhenTimeHasPassed) {
    ASSERT_EQ(create(), S_OK);
    app.events.clear();
    // The manual clock stands still by itself, and a frame with no elapsed time is skipped. Tests
    // that expect drawing have to move it first.
    clock.now += 0.5;
    EXPECT_EQ(app.renderFrame(), S_OK);
    EXPECT_THAT(app.events, ElementsAre("onRender"));
    EXPECT_DOUBLE_EQ(app.elapsedTime(), 0.5);
    EXPECT_EQ(machine.count("Present"), 1u);

    EXPECT_EQ(app.renderFrame(), S_OK); // no time has passed
    EXPECT_THAT(app.events, ElementsAre("onRender"));
    EXPECT_EQ(machine.count("Present"), 1u);
}

TEST_F(DeviceAppTest, RenderFailureIsReturnedWithoutPresenting) {
    ASSERT_EQ(create(), S_OK);
    // The failure comes back to the caller unchanged, and the unfinished picture must not be
    // shown, hence no Present.
    app.renderResult = E_FAIL;
    clock.now += 0.1;
    EXPECT_EQ(app.renderFrame(), E_FAIL);
    EXPECT_EQ(machine.count("Present"), 0u);
}

TEST_F(DeviceAppTest, LostDeviceDrawsNothingUntilItIsReset) {
    ASSERT_EQ(create(), S_OK);
    app.events.clear();
    // The frames then go as follows: the first draws and learns of the loss from Present, the
    // second finds the device still lost, the third resets it without drawing, and the fourth
    // draws again. All four return S_OK, so a lost device is not an error to the caller.
    machine.backend.loseDevices(1);
    clock.now += 0.1;
    EXPECT_EQ(app.renderFrame(), S_OK); // Present reports the loss
    EXPECT_TRUE(app.deviceLost());

    clock.now += 0.1;
    EXPECT_EQ(app.renderFrame(), S_OK);
    EXPECT_THAT(app.events, ElementsAre("onRender")); // nothing drawn while lost

    clock.now += 0.1; // now the device can be reset
    EXPECT_EQ(app.renderFrame(), S_OK);
    EXPECT_THAT(app.events, ElementsAre("onRender", "onDeviceInvalidated", "onDeviceRestored"));
    EXPECT_EQ(machine.count("Reset"), 1u);

    clock.now += 0.1;
    EXPECT_EQ(app.renderFrame(), S_OK);
    EXPECT_FALSE(app.deviceLost());
    EXPECT_THAT(app.events,
                ElementsAre("onRender", "onDeviceInvalidated", "onDeviceRestored", "onRender"));
}

TEST_F(DeviceAppTest, SizeChangeResetsOnlyForANewClientSize) {
    ASSERT_EQ(create(), S_OK);
    app.events.clear();
    // The new edges give 850 - 50 = 800 and 650 - 50 = 600, the size the back buffer already has.
    // A reset here would needlessly throw away device objects on every move.
    window.bounds = {50, 50, 850, 650}; // moved, same size
    EXPECT_EQ(app.handleSizeChange(), S_OK);
    EXPECT_EQ(machine.count("Reset"), 0u);
    EXPECT_TRUE(app.events.empty());

    window.resize(640, 400);
    EXPECT_EQ(app.handleSizeChange(), S_OK);
    EXPECT_EQ(machine.count("Reset"), 1u);
    // A reset keeps the device, so there is no onDeviceDeleted or onDeviceCreated, only the pair
    // around the reset.
    EXPECT_THAT(app.events, ElementsAre("onDeviceInvalidated", "onDeviceRestored"));
    EXPECT_EQ(app.presentParameters().BackBufferWidth, 640u);
    EXPECT_EQ(app.presentParameters().BackBufferHeight, 400u);
    EXPECT_EQ(app.backBufferDesc().Width, 640u);
    EXPECT_EQ(app.backBufferDesc().Height, 400u);
    EXPECT_TRUE(app.active());
}

TEST_F(DeviceAppTest, FailedResetOnResizeIsAMustExitError) {
    ASSERT_EQ(create(), S_OK);
    // A general failure of Reset is turned into D3DAPPERR_RESETFAILED, while running out of video
    // memory, tried below, is returned as it is.
    machine.failCall("Reset", E_FAIL);
    window.resize(640, 400);
    EXPECT_EQ(app.handleSizeChange(), trelis::D3DAPPERR_RESETFAILED);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Could not reset the Direct3D device." + kMustExit);

    machine.failCall("Reset", D3DERR_OUTOFVIDEOMEMORY);
    // The width changes again because an unchanged client size would not lead to a reset, and the
    // injected failure would go unused.
    window.resize(600, 400);
    EXPECT_EQ(app.handleSizeChange(), D3DERR_OUTOFVIDEOMEMORY);
}

TEST_F(DeviceAppTest, FrameStatsText) {
    ASSERT_EQ(create(), S_OK);
    app.updateFrameStats(); // starts the one-second window
    // The opening call above only starts the window and is not counted. These 118 calls and the
    // one after the clock moves make 119 frames in 2 seconds, or 59.50 per second.
    for (int frame = 0; frame < 118; ++frame)
        app.updateFrameStats();
    clock.now += 2.0;
    app.updateFrameStats(); // the 119th frame in 2 seconds
    // The back buffer and the adapter share a format here, so it is named once; the next test
    // makes them differ.
    EXPECT_EQ(app.frameStats(), "59.50 fps (800x600), X8R8G8B8 (D16)");
}

TEST_F(DeviceAppTest, FrameStatsTextNamesDifferingFormatsAndMultisampling) {
    ASSERT_EQ(create(), S_OK);
    app.updateFrameStats();
    app.mutableBackBufferDesc().Format = D3DFMT_A8R8G8B8;
    for (const auto& [type, suffix] :
         {std::pair{D3DMULTISAMPLE_NONMASKABLE, " (Nonmaskable Multisample)"},
          std::pair{D3DMULTISAMPLE_4_SAMPLES, " (4x Multisample)"},
          std::pair{D3DMULTISAMPLE_16_SAMPLES, " (16x Multisample)"}}) {
        // Only the stored setting changes, with no reset, because the text is built from the
        // settings and the back buffer description.
        app.mutableSettings().modes[0].multiSampleType = type;
        // Each pass counts one frame over 2 seconds, which gives 0.50.
        clock.now += 2.0;
        app.updateFrameStats();
        EXPECT_EQ(app.frameStats(),
                  std::string("0.50 fps (800x600), backbuf A8R8G8B8, adapter X8R8G8B8 (D16)") +
                      suffix);
    }
}

TEST_F(DeviceAppTest, CleanupReleasesEverythingInOrder) {
    ASSERT_EQ(create(), S_OK);
    app.events.clear();
    app.cleanupAll();
    // Teardown mirrors creation: objects tied to a reset go first, then those tied to the device,
    // and onShutdown comes last.
    EXPECT_THAT(app.events, ElementsAre("onDeviceInvalidated", "onDeviceDeleted", "onShutdown"));
    EXPECT_EQ(app.device(), nullptr);
    EXPECT_EQ(app.system(), nullptr);
    EXPECT_EQ(machine.liveObjects(), 0u);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(DeviceAppTest, ReferencesLeftAtReleaseAreAMustExitError) {
    ASSERT_EQ(create(), S_OK);
    Texture* leaked = nullptr;
    // The texture holds a reference to its device, so the device's final Release leaves a count
    // above zero, which is what the error reports.
    ASSERT_EQ(app.device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &leaked),
              S_OK);
    app.releaseDevice();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "A D3D object has a non-zero reference\ncount (meaning things "
                                     "were not properly\ncleaned up)." +
                                         kMustExit);
    // The test still owns this reference, so the pointer is valid even after releaseDevice(). It
    // is given back before the fixture takes the machine down.
    leaked->Release();
}
