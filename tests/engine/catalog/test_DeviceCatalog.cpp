/*
 * Runs the device catalog against a scripted recording machine and checks which adapters, devices
 * and format combinations come out, and in what order. A test first edits the machine, the
 * catalog's requirements or its acceptance callback, because these settings take effect only when
 * enumeration runs. The fixture then makes a system, hands it to the catalog and enumerates, and
 * the test walks the nested records. Tests that change a setting later call enumerate() again on
 * the same catalog and expect the new results to replace the old ones.
 */
#include "engine/catalog/DeviceCatalog.h"

#include "engine/catalog/VertexProcessing.h"
#include "platform/gpu/System.h"
#include "tests/engine/catalog/RecordingMachine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace gpu;
using testing::ElementsAre;
using trelis::DeviceCatalog;
using trelis::FormatCombination;

namespace {

class DeviceCatalogTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the system is released while the
    // recording backend still exists. The pointer stays null in a test that never calls
    // enumerated().
    ~DeviceCatalogTest() override {
        if (system)
            system->Release();
    }

    // Call this once per test: it overwrites the system pointer, and the destructor releases just
    // the last one. For a further pass, call catalog.enumerate(), which reuses the system already
    // set. A failed enumeration is reported here but does not stop the test.
    DeviceCatalog& enumerated() {
        system = recording.makeSystem();
        catalog.setSystem(system);
        EXPECT_EQ(catalog.enumerate(), S_OK);
        return catalog;
    }

    // Returns the first combination that matches all four values, or null. The adapter is not part
    // of the key, so with several adapters the earliest match wins. The catalog keeps ownership;
    // look the pointer up again after another enumerate().
    const FormatCombination* find(D3DDEVTYPE type, D3DFORMAT adapterFormat, D3DFORMAT backBuffer,
                                  bool windowed) {
        for (const auto& adapter : catalog.adapters())
            for (const auto& device : adapter->deviceRecords)
                for (const auto& combination : device->formatCombinations)
                    if (device->deviceType == type && combination->adapterFormat == adapterFormat &&
                        combination->backBufferFormat == backBuffer &&
                        combination->windowed == windowed)
                        return combination.get();
        return nullptr;
    }

    // Must be declared before the reference below, which is bound to this object's catalog, and
    // before the device catalog, which is therefore destroyed first.
    RecordingMachine recording;
    gpu::recording::Catalog& machine = recording.catalog;
    System* system = nullptr;
    DeviceCatalog catalog;
};

// Collects the distinct depth formats over all adapters, devices and combinations. The linear
// search keeps them in the order of first appearance, so callers can check the order as well as
// the set.
std::vector<D3DFORMAT> depthFormatsEverywhere(const DeviceCatalog& catalog) {
    std::vector<D3DFORMAT> found;
    for (const auto& adapter : catalog.adapters())
        for (const auto& device : adapter->deviceRecords)
            for (const auto& combination : device->formatCombinations)
                for (const D3DFORMAT format : combination->depthStencilFormats)
                    if (std::find(found.begin(), found.end(), format) == found.end())
                        found.push_back(format);
    return found;
}

} // namespace

// No system has been set here, and enumerate() must report that as a failure rather than as an
// empty success.
TEST_F(DeviceCatalogTest, WithoutSystemFails) {
    EXPECT_EQ(catalog.enumerate(), E_FAIL);
}

TEST_F(DeviceCatalogTest, ListsModesDevicesAndCombinationsInSearchOrder) {
    enumerated();
    ASSERT_EQ(catalog.adapters().size(), 1u);
    const auto& adapter = *catalog.adapters()[0];
    EXPECT_STREQ(adapter.identifier.Description, "Recording Adapter");
    // Modes follow the allowed adapter formats: X8R8G8B8 first, then R5G6B5.
    ASSERT_EQ(adapter.displayModes.size(), 8u);
    EXPECT_EQ(adapter.displayModes[0], (D3DDISPLAYMODE{640, 480, 60, D3DFMT_X8R8G8B8}));
    // Index 4 is where the second format starts: four modes in X8R8G8B8 come first, then four in
    // R5G6B5, which makes the 8 above.
    EXPECT_EQ(adapter.displayModes[4], (D3DDISPLAYMODE{640, 480, 60, D3DFMT_R5G6B5}));

    // HAL, then REF (the software type is not on this machine).
    ASSERT_EQ(adapter.deviceRecords.size(), 2u);
    EXPECT_EQ(adapter.deviceRecords[0]->deviceType, D3DDEVTYPE_HAL);
    EXPECT_EQ(adapter.deviceRecords[1]->deviceType, D3DDEVTYPE_REF);

    // Flattened to tuples so that one assertion covers the set and its order. Three pairs of
    // adapter and back buffer format, each full-screen and then windowed, give six entries.
    std::vector<std::tuple<D3DFORMAT, D3DFORMAT, bool>> combinations;
    for (const auto& combination : adapter.deviceRecords[0]->formatCombinations)
        combinations.emplace_back(combination->adapterFormat, combination->backBufferFormat,
                                  combination->windowed);
    EXPECT_THAT(combinations, ElementsAre(std::tuple{D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, false},
                                          std::tuple{D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, true},
                                          std::tuple{D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, false},
                                          std::tuple{D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true},
                                          std::tuple{D3DFMT_R5G6B5, D3DFMT_R5G6B5, false},
                                          std::tuple{D3DFMT_R5G6B5, D3DFMT_R5G6B5, true}));

    const FormatCombination& first = *adapter.deviceRecords[0]->formatCombinations[0];
    EXPECT_TRUE(first.depthStencilFormats.empty()); // no depth buffer asked for
    EXPECT_THAT(first.multiSampleTypes,
                ElementsAre(D3DMULTISAMPLE_NONE, D3DMULTISAMPLE_NONMASKABLE,
                            D3DMULTISAMPLE_2_SAMPLES, D3DMULTISAMPLE_4_SAMPLES));
    // Runs parallel to the multisample types: the entry at index 1 gives 4 quality levels for
    // NONMASKABLE, and the other types have 1.
    EXPECT_THAT(first.multiSampleQualities, ElementsAre(1u, 4u, 1u, 1u));
}

// A mode needs a width of at least 640 and a height of at least 480. 639x480 fails on width alone
// and 800x479 on height alone, so each limit is tested separately. The copy differs from the
// normal adapter only in description and modes.
TEST_F(DeviceCatalogTest, AdapterWithOnlySmallModesIsLeftOut) {
    gpu::recording::AdapterConfig small = machine.adapters[0];
    small.description = "Small";
    small.modes = {{320, 240, 60, D3DFMT_X8R8G8B8},
                   {639, 480, 60, D3DFMT_X8R8G8B8},
                   {800, 479, 60, D3DFMT_X8R8G8B8}};
    // Inserted in front, so the normal adapter moves to position 1 on the machine. The surviving
    // record must keep ordinal 1 although it is at index 0 in the results.
    machine.adapters.insert(machine.adapters.begin(), small);
    enumerated();
    ASSERT_EQ(catalog.adapters().size(), 1u);
    EXPECT_EQ(catalog.adapters()[0]->adapterOrdinal, 1u);
}

// R5G6B5 has channels of 5 and 6 bits, so a minimum of 8 removes its modes and also the
// combinations built on that adapter format.
TEST_F(DeviceCatalogTest, ModesBelowTheColourMinimumAreLeftOut) {
    catalog.requirements.minimumColorChannelBits = 8;
    enumerated();
    const auto& modes = catalog.adapters().at(0)->displayModes;
    ASSERT_FALSE(modes.empty());
    for (const D3DDISPLAYMODE& mode : modes)
        EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(find(D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, true), nullptr);
}

TEST_F(DeviceCatalogTest, DepthMinimumOf16LeavesOutD15S1) {
    // D15S1 is entered twice for each device type: as a depth-stencil surface format, and as a
    // match for each render target format it may be paired with.
    for (auto& type : machine.adapters[0].deviceTypes) {
        type.resourceFormats.push_back({D3DRTYPE_SURFACE, D3DFMT_D15S1, D3DUSAGE_DEPTHSTENCIL});
        for (D3DFORMAT target : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5})
            type.depthStencilMatches.push_back({target, D3DFMT_D15S1});
    }
    catalog.requirements.usesDepthBuffer = true;

    enumerated();
    EXPECT_THAT(depthFormatsEverywhere(catalog),
                ElementsAre(D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D32));

    // D15S1 has 15 depth bits, one too few. The second pass on the same catalog must no longer
    // show it, so results of the first pass cannot linger.
    catalog.requirements.minimumDepthBits = 16;
    ASSERT_EQ(catalog.enumerate(), S_OK);
    EXPECT_THAT(depthFormatsEverywhere(catalog),
                ElementsAre(D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D32));

    // The depth minimum of 16 still applies, so D15S1 stays out despite its one stencil bit. D16,
    // D24X8 and D32 have no stencil bits, which leaves D24S8.
    catalog.requirements.minimumStencilBits = 1;
    ASSERT_EQ(catalog.enumerate(), S_OK);
    EXPECT_THAT(depthFormatsEverywhere(catalog), ElementsAre(D3DFMT_D24S8));
}

// Only the pair of D24S8 and 4 samples is taken away. The back buffer can still use 4 samples and
// D24S8 stays listed, so the combination must record that the two cannot be used together.
TEST_F(DeviceCatalogTest, DepthFormatThatDoesNotMultisampleIsAConflict) {
    for (auto& type : machine.adapters[0].deviceTypes)
        std::erase_if(type.multiSampleFormats, [](const gpu::recording::MultiSampleFormat& entry) {
            return entry.format == D3DFMT_D24S8 && entry.type == D3DMULTISAMPLE_4_SAMPLES;
        });
    // Without this no depth formats are listed, so there would be nothing to conflict with.
    catalog.requirements.usesDepthBuffer = true;
    enumerated();
    const FormatCombination* combination =
        find(D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true);
    ASSERT_NE(combination, nullptr);
    EXPECT_THAT(combination->conflicts,
                ElementsAre(FormatCombination::Conflict{D3DFMT_D24S8, D3DMULTISAMPLE_4_SAMPLES}));
}

// Both combinations have the same device and formats, so the shorter windowed list can come only
// from the windowed flag, not from the caps.
TEST_F(DeviceCatalogTest, WindowedCombinationsNeverListTwoThreeOrFourRefreshes) {
    enumerated();
    const FormatCombination* windowed =
        find(D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true);
    const FormatCombination* fullscreen =
        find(D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, false);
    ASSERT_TRUE(windowed && fullscreen);
    EXPECT_THAT(windowed->presentIntervals,
                ElementsAre(D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_DEFAULT,
                            D3DPRESENT_INTERVAL_ONE));
    EXPECT_THAT(fullscreen->presentIntervals,
                ElementsAre(D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_DEFAULT,
                            D3DPRESENT_INTERVAL_ONE, D3DPRESENT_INTERVAL_TWO,
                            D3DPRESENT_INTERVAL_THREE, D3DPRESENT_INTERVAL_FOUR));
}

// With TWO as the sole caps bit, IMMEDIATE and ONE disappear. DEFAULT is offered without a bit of
// its own. The windowed list also loses TWO, so DEFAULT is all that remains.
TEST_F(DeviceCatalogTest, PresentIntervalsFollowTheCaps) {
    machine.adapters[0].deviceTypes[0].caps.PresentationIntervals = D3DPRESENT_INTERVAL_TWO;
    enumerated();
    EXPECT_THAT(find(D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, false)->presentIntervals,
                ElementsAre(D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_TWO));
    EXPECT_THAT(find(D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true)->presentIntervals,
                ElementsAre(D3DPRESENT_INTERVAL_DEFAULT));
}

// One row of the table below: the caps bits given to the HAL device, whether mixed processing is
// requested, and the exact list expected, in order.
struct VertexProcessingCase {
    std::uint32_t devCaps;
    bool mixed;
    std::vector<std::uint32_t> expected;
};

class CatalogVertexProcessing : public DeviceCatalogTest,
                                public ::testing::WithParamInterface<VertexProcessingCase> {};

TEST_P(CatalogVertexProcessing, OffersTheTypesTheCapsAllow) {
    machine.adapters[0].deviceTypes[0].caps.DevCaps = GetParam().devCaps;
    catalog.requirements.usesMixedVertexProcessing = GetParam().mixed;
    enumerated();
    EXPECT_EQ(find(D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true)->vertexProcessingTypes,
              GetParam().expected);
}

// Software is offered in every row. Pure hardware needs the transform-and-light bit as well as the
// pure-device bit, so PUREDEVICE alone adds nothing. Mixed needs both the request and
// transform-and-light: the first row requests it without the bit and gets software only.
INSTANTIATE_TEST_SUITE_P(
    Caps, CatalogVertexProcessing,
    ::testing::Values(VertexProcessingCase{0, true, {trelis::SOFTWARE_VP}},
                      VertexProcessingCase{D3DDEVCAPS_PUREDEVICE, false, {trelis::SOFTWARE_VP}},
                      VertexProcessingCase{D3DDEVCAPS_HWTRANSFORMANDLIGHT,
                                           false,
                                           {trelis::HARDWARE_VP, trelis::SOFTWARE_VP}},
                      VertexProcessingCase{D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE,
                                           true,
                                           {trelis::PURE_HARDWARE_VP, trelis::HARDWARE_VP,
                                            trelis::MIXED_VP, trelis::SOFTWARE_VP}}));

TEST_F(DeviceCatalogTest, AcceptanceCallbackDecidesEachVertexProcessingType) {
    std::vector<std::uint32_t> asked;
    // The callback is also asked about other devices and back buffers; recording just HAL with
    // X8R8G8B8 leaves one run of questions per window mode.
    catalog.setAcceptDevice([&](const D3DCAPS9& caps, std::uint32_t type, D3DFORMAT backBuffer) {
        if (caps.DeviceType == D3DDEVTYPE_HAL && backBuffer == D3DFMT_X8R8G8B8)
            asked.push_back(type);
        // Refusing hardware (2) must not end the questions: software (0) is still asked about and
        // kept.
        return type != trelis::HARDWARE_VP;
    });
    enumerated();
    EXPECT_THAT(asked, ElementsAre(3u, 2u, 0u, 3u, 2u, 0u)); // full-screen, then windowed
    EXPECT_THAT(find(D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true)->vertexProcessingTypes,
                ElementsAre(trelis::PURE_HARDWARE_VP, trelis::SOFTWARE_VP));
}

// A combination with no accepted vertex processing type is dropped, then a device with no
// combinations, then an adapter with no devices. Accepting REF alone therefore removes the whole
// HAL record.
TEST_F(DeviceCatalogTest, EmptyRecordsAreLeftOutAtEveryLevel) {
    catalog.setAcceptDevice([](const D3DCAPS9& caps, std::uint32_t, D3DFORMAT) {
        return caps.DeviceType == D3DDEVTYPE_REF;
    });
    enumerated();
    ASSERT_EQ(catalog.adapters().size(), 1u);
    ASSERT_EQ(catalog.adapters()[0]->deviceRecords.size(), 1u);
    EXPECT_EQ(catalog.adapters()[0]->deviceRecords[0]->deviceType, D3DDEVTYPE_REF);

    catalog.setAcceptDevice([](const D3DCAPS9&, std::uint32_t, D3DFORMAT) { return false; });
    // Finding nothing usable still counts as success, so callers must check for an empty list
    // themselves.
    ASSERT_EQ(catalog.enumerate(), S_OK);
    EXPECT_TRUE(catalog.adapters().empty());
}

TEST_F(DeviceCatalogTest, RequiredWindowedOrFullscreenDropsTheOtherKind) {
    catalog.requirements.requiresWindowed = true;
    enumerated();
    const auto& windowed = catalog.adapters().at(0)->deviceRecords.at(0)->formatCombinations;
    ASSERT_FALSE(windowed.empty());
    for (const auto& combination : windowed)
        EXPECT_TRUE(combination->windowed);
    // Cleared before the opposite demand is set, so that the second pass tests the full-screen
    // demand alone. The combinations are then fetched again, since the earlier reference belongs
    // to the previous results.
    catalog.requirements.requiresWindowed = false;
    catalog.requirements.requiresFullscreen = true;
    ASSERT_EQ(catalog.enumerate(), S_OK);
    const auto& fullscreen = catalog.adapters().at(0)->deviceRecords.at(0)->formatCombinations;
    ASSERT_FALSE(fullscreen.empty());
    for (const auto& combination : fullscreen)
        EXPECT_FALSE(combination->windowed);
}

// The minimum applies to the back buffer, not the adapter format: A8R8G8B8 passes although its
// display mode is X8R8G8B8, which has no alpha bits.
TEST_F(DeviceCatalogTest, AlphaMinimumLimitsTheBackBufferFormats) {
    catalog.requirements.minimumAlphaChannelBits = 1;
    enumerated();
    const auto& combinations = catalog.adapters().at(0)->deviceRecords.at(0)->formatCombinations;
    ASSERT_FALSE(combinations.empty());
    for (const auto& combination : combinations)
        EXPECT_EQ(combination->backBufferFormat, D3DFMT_A8R8G8B8);
}
