/*
 * Runs the settings dialog on a recorded adapter with in-memory controls, and checks what the
 * lists offer and which settings come out. A test first edits `machine` if it needs other
 * capabilities, then calls build() to enumerate them and fill the windowed block, then run() with
 * a callback that acts as the person. List contents that change along the way are checked inside
 * the callback; the final choices are read from dialog->settings() afterwards.
 */
#include "engine/dialog/DeviceSettingsDialog.h"

#include "engine/catalog/DeviceCatalog.h"
#include "platform/gpu/System.h"
#include "tests/engine/catalog/RecordingMachine.h"
#include "tests/engine/dialog/FakeSettingsControls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace gpu;
using testing::ElementsAre;
using trelis::DeviceCatalog;
using trelis::DeviceSettings;
using trelis::DeviceSettingsDialog;
using Controls = trelis::DeviceSettingsControls;

namespace {

class DeviceSettingsDialogTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the system is released while the
    // `recording` that made it still exists.
    ~DeviceSettingsDialogTest() override {
        if (system)
            system->Release();
    }

    // Enumerates and starts from the windowed HAL X8R8G8B8 setting on the desktop.
    void build() {
        // Edits to `machine` have to come before this point, since enumerate() fills the catalog
        // from it.
        system = recording.makeSystem();
        catalog.setSystem(system);
        catalog.requirements.usesDepthBuffer = true;
        ASSERT_EQ(catalog.enumerate(), S_OK);
        const auto& adapter = *catalog.adapters().at(0);
        const auto& device = *adapter.deviceRecords.at(0);
        trelis::DeviceModeSettings& block = settings.modes[0];
        // The block points at records reached through the catalog, so the catalog must keep them
        // for as long as the settings are in use.
        block.adapter = &adapter;
        block.device = &device;
        // With no match the combination keeps its initial value, as in the test that removes the
        // windowed formats of this device.
        for (const auto& combination : device.formatCombinations)
            if (combination->windowed && combination->backBufferFormat == D3DFMT_X8R8G8B8)
                block.combination = combination.get();
        block.displayMode = {1024, 768, 60, D3DFMT_X8R8G8B8};
        block.depthStencilFormat = D3DFMT_D16;
    }

    // Every call makes a new dialog from `settings`, while `controls` is reused. The dialog stays
    // in the fixture after the return so that its settings can still be read. Without a callback
    // it is opened and filled, and nobody clicks anything.
    int run(std::function<void(FakeSettingsControls&)> user = {}) {
        controls.user = std::move(user);
        dialog = std::make_unique<DeviceSettingsDialog>(catalog, settings);
        return dialog->run(controls);
    }

    RecordingMachine recording;
    gpu::recording::Catalog& machine = recording.catalog;
    System* system = nullptr;
    DeviceCatalog catalog;
    DeviceSettings settings;
    FakeSettingsControls controls;
    std::unique_ptr<DeviceSettingsDialog> dialog;
};

} // namespace

// Nobody acts here, so the lists are what initialize() and the selection changes it posted have
// left behind.
TEST_F(DeviceSettingsDialogTest, WindowedModeFillsEveryListFromTheCurrentSettings) {
    build();
    run();
    EXPECT_THAT(controls.texts(Controls::Adapter), ElementsAre("Recording Adapter"));
    EXPECT_THAT(controls.texts(Controls::Device), ElementsAre("Hardware accelerated", "Reference"));
    EXPECT_EQ(controls.selectedText(Controls::Device), "Hardware accelerated");
    EXPECT_TRUE(controls.isChecked(Controls::WindowedButton));
    EXPECT_FALSE(controls.isChecked(Controls::FullscreenButton));

    // The desktop's format, size and rate: one entry each, disabled.
    for (const auto& [list, text] : {std::pair{Controls::AdapterFormat, "D3DFMT_X8R8G8B8"},
                                     std::pair{Controls::Resolution, "1024 x 768"},
                                     std::pair{Controls::RefreshRate, "60 Hz"}}) {
        EXPECT_THAT(controls.texts(list), ElementsAre(text));
        EXPECT_EQ(controls.selectedText(list), text);
        EXPECT_FALSE(controls.lists[list].enabled);
    }
    EXPECT_THAT(controls.texts(Controls::BackBufferFormat),
                ElementsAre("D3DFMT_A8R8G8B8", "D3DFMT_X8R8G8B8"));
    EXPECT_EQ(controls.selectedText(Controls::BackBufferFormat), "D3DFMT_X8R8G8B8");
    EXPECT_THAT(controls.texts(Controls::DepthStencilFormat),
                ElementsAre("D3DFMT_D16", "D3DFMT_D24X8", "D3DFMT_D24S8", "D3DFMT_D32"));
    EXPECT_THAT(controls.texts(Controls::MultiSampleType),
                ElementsAre("None", "Nonmaskable", "2 samples", "4 samples"));
    EXPECT_THAT(controls.texts(Controls::MultiSampleQuality), ElementsAre("0"));
    EXPECT_THAT(controls.texts(Controls::VertexProcessing),
                ElementsAre("Pure hardware", "Hardware", "Software"));
    // Windowed mode stops at one refresh; the fullscreen test below also gets two, three and four.
    EXPECT_THAT(controls.texts(Controls::PresentInterval),
                ElementsAre("Immediate", "Default", "One refresh"));
}

TEST_F(DeviceSettingsDialogTest, DeviceWithOnlyFullscreenCombinationsOpensInFullscreen) {
    // Only the first device type loses its windowed formats, and it has to happen before build()
    // enumerates them.
    std::erase_if(machine.adapters[0].deviceTypes[0].swapChainFormats,
                  [](const gpu::recording::SwapChainFormat& format) { return format.windowed; });
    build();
    settings.modes[0].device = nullptr; // the windowed choice is not on this device
    run();
    // Fullscreen was never clicked: the dialog must switch by itself when the device has no
    // windowed combination.
    EXPECT_FALSE(controls.buttonEnabled[Controls::WindowedButton]);
    EXPECT_TRUE(controls.buttonEnabled[Controls::FullscreenButton]);
    EXPECT_TRUE(controls.isChecked(Controls::FullscreenButton));
    EXPECT_EQ(dialog->settings().fullscreenIndex, DeviceSettings::kFullscreen);

    // The lists now offer the adapter's own formats and sizes instead of the single desktop entry,
    // so they are enabled.
    EXPECT_THAT(controls.texts(Controls::AdapterFormat),
                ElementsAre("D3DFMT_X8R8G8B8", "D3DFMT_R5G6B5"));
    EXPECT_TRUE(controls.lists[Controls::AdapterFormat].enabled);
    EXPECT_THAT(controls.texts(Controls::Resolution),
                ElementsAre("640 x 480", "800 x 600", "1024 x 768", "1280 x 1024"));
    EXPECT_THAT(controls.texts(Controls::RefreshRate), ElementsAre("60 Hz"));
    EXPECT_THAT(controls.texts(Controls::PresentInterval),
                ElementsAre("Immediate", "Default", "One refresh", "Two refreshes",
                            "Three refreshes", "Four refreshes"));
}

TEST_F(DeviceSettingsDialogTest, ConflictingDepthFormatRemovesFourSamples) {
    // Four samples are taken away for D24S8 alone, on each device type of the adapter. D16, which
    // is selected at the start, and D32 keep them.
    for (auto& type : machine.adapters[0].deviceTypes)
        std::erase_if(type.multiSampleFormats, [](const gpu::recording::MultiSampleFormat& entry) {
            return entry.format == D3DFMT_D24S8 && entry.type == D3DMULTISAMPLE_4_SAMPLES;
        });
    build();
    run([](FakeSettingsControls& user) {
        EXPECT_THAT(user.texts(Controls::MultiSampleType),
                    ElementsAre("None", "Nonmaskable", "2 samples", "4 samples"));
        ASSERT_TRUE(user.choose(Controls::DepthStencilFormat, "D3DFMT_D24S8"));
        EXPECT_THAT(user.texts(Controls::MultiSampleType),
                    ElementsAre("None", "Nonmaskable", "2 samples"));
        // Going on to D32 brings "4 samples" back, which shows that the list is rebuilt for each
        // depth format and not just cut down.
        ASSERT_TRUE(user.choose(Controls::DepthStencilFormat, "D3DFMT_D32"));
        EXPECT_THAT(user.texts(Controls::MultiSampleType),
                    ElementsAre("None", "Nonmaskable", "2 samples", "4 samples"));
    });
}

TEST_F(DeviceSettingsDialogTest, QualityListCountsTheTypesQualityLevels) {
    build();
    run([](FakeSettingsControls& user) {
        // Qualities are listed from 0 to one less than the number of levels: one level gives "0",
        // and the four of "Nonmaskable" give "0" to "3".
        ASSERT_TRUE(user.choose(Controls::MultiSampleType, "2 samples"));
        EXPECT_THAT(user.texts(Controls::MultiSampleQuality), ElementsAre("0"));
        ASSERT_TRUE(user.choose(Controls::MultiSampleType, "Nonmaskable"));
        EXPECT_THAT(user.texts(Controls::MultiSampleQuality), ElementsAre("0", "1", "2", "3"));
    });
}

TEST_F(DeviceSettingsDialogTest, OkHandsBackTheChoices) {
    // A second 800 x 600 mode with rate 0 puts "Default Rate" next to "60 Hz" in the refresh list.
    machine.adapters[0].modes.push_back({800, 600, 0, D3DFMT_X8R8G8B8});
    build();
    const int result = run([](FakeSettingsControls& user) {
        // This comes first because the resolution list is disabled in windowed mode. Later choices
        // also go from cause to effect: the depth format decides which sample types are listed,
        // and the sample type decides the qualities, so the reverse order could lose a choice.
        user.click(Controls::FullscreenButton);
        EXPECT_TRUE(user.lists[Controls::Resolution].enabled);
        ASSERT_TRUE(user.choose(Controls::Resolution, "800 x 600"));
        EXPECT_THAT(user.texts(Controls::RefreshRate), ElementsAre("60 Hz", "Default Rate"));
        ASSERT_TRUE(user.choose(Controls::RefreshRate, "Default Rate"));
        ASSERT_TRUE(user.choose(Controls::BackBufferFormat, "D3DFMT_A8R8G8B8"));
        ASSERT_TRUE(user.choose(Controls::DepthStencilFormat, "D3DFMT_D24S8"));
        ASSERT_TRUE(user.choose(Controls::MultiSampleType, "Nonmaskable"));
        ASSERT_TRUE(user.choose(Controls::MultiSampleQuality, "2"));
        ASSERT_TRUE(user.choose(Controls::VertexProcessing, "Software"));
        ASSERT_TRUE(user.choose(Controls::PresentInterval, "Two refreshes"));
        user.click(Controls::OK);
    });
    ASSERT_EQ(result, Controls::kResultOK);
    const DeviceSettings& chosen = dialog->settings();
    EXPECT_EQ(chosen.fullscreenIndex, DeviceSettings::kFullscreen);
    // The choices were made after the switch to fullscreen, so they are found in the second block.
    const trelis::DeviceModeSettings& block = chosen.modes[1];
    // The rate stays 0, as in the mode added above; "Default Rate" is not turned into 60.
    EXPECT_EQ(block.displayMode, (D3DDISPLAYMODE{800, 600, 0, D3DFMT_X8R8G8B8}));
    ASSERT_NE(block.combination, nullptr);
    EXPECT_FALSE(block.combination->windowed);
    EXPECT_EQ(block.combination->backBufferFormat, D3DFMT_A8R8G8B8);
    EXPECT_EQ(block.depthStencilFormat, D3DFMT_D24S8);
    EXPECT_EQ(block.multiSampleType, D3DMULTISAMPLE_NONMASKABLE);
    EXPECT_EQ(block.multiSampleQuality, 2u);
    // "Software" is stored as 0, not as the D3DCREATE flag for software processing.
    EXPECT_EQ(block.vertexProcessing, 0u);
    EXPECT_EQ(block.presentInterval, D3DPRESENT_INTERVAL_TWO);
    // The windowed block is as it was.
    EXPECT_EQ(chosen.modes[0].combination, settings.modes[0].combination);
}

TEST_F(DeviceSettingsDialogTest, CancelAndFailureToShow) {
    build();
    EXPECT_EQ(run([](FakeSettingsControls& user) { user.click(Controls::Cancel); }),
              Controls::kResultCancel);
    // runModal() now returns before it initializes the dialog, and run() must pass that failure
    // on.
    controls.canShow = false;
    EXPECT_EQ(run(), Controls::kResultFailed);
}

TEST_F(DeviceSettingsDialogTest, ListsIgnoreNotificationsOtherThanSelectionChange) {
    build();
    run([](FakeSettingsControls& user) {
        // Writing the field directly bypasses choose(), so the dialog is not told about the new
        // selection.
        user.lists[Controls::PresentInterval].selection =
            0; // "Immediate", without a selection change
        // Sends a button notification under a list's id, which must not make the dialog read the
        // list.
        user.click(Controls::PresentInterval);
        user.click(Controls::OK);
    });
    // The interval would be "Immediate" here if the dialog had read the list on that click or on
    // OK.
    EXPECT_EQ(dialog->settings().modes[0].presentInterval, D3DPRESENT_INTERVAL_DEFAULT);
}
