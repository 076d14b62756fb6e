/*
 * Checks that the system answers queries and creates devices strictly from the catalog given to
 * the backend. The fixture uses a catalog with two unlike adapters, so the tests can ask for what
 * one has and the other lacks. Queries come first: adapters, modes, capabilities, formats,
 * multisampling. Device creation then applies the same data, completes the caller's parameters,
 * and refuses combinations the catalog does not offer.
 */
#include "platform/gpu/recording/RecordingBackend.h"

#include <gtest/gtest.h>

#include <cstring>

namespace gpu::recording {
namespace {

// A catalog as a test of the device catalog would set one up: two adapters, the
// second with only small modes, REF reduced to a null-reference device.
Catalog twoAdapters() {
    Catalog catalog = Catalog::standard();
    catalog.adapters[0].description = "Example";
    // The lookup result is used without a check, so this relies on the standard catalog having a
    // REF entry for its first adapter.
    catalog.adapters[0].find(D3DDEVTYPE_REF)->nullReference = true;
    AdapterConfig small;
    small.description = "Small";
    small.modes = {{320, 240, 60, D3DFMT_X8R8G8B8}, {512, 384, 75, D3DFMT_X8R8G8B8}};
    DeviceTypeConfig software = Catalog::standardDeviceType(D3DDEVTYPE_SW);
    // Without capability bits the type has no hardware transform, which a device creation case
    // below depends on.
    software.caps.DevCaps = 0;
    // With no formats listed, rendering without multisampling must still be reported as available.
    software.multiSampleFormats.clear();
    small.deviceTypes.push_back(software);
    catalog.adapters.push_back(small);
    return catalog;
}

class RecordingSystemTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(system->Release(), 0u);
        EXPECT_EQ(backend.objects().liveCount(), 0u) << backend.objects().describe();
    }

    // The backend has to be declared before the system, because members are initialised in that
    // order and the system is created from the backend.
    RecordingBackend backend{twoAdapters()};
    gpu::System* system = backend.createSystem();
};

TEST_F(RecordingSystemTest, AdaptersAndModesComeFromTheCatalog) {
    ASSERT_EQ(system->GetAdapterCount(), 2u);
    D3DADAPTER_IDENTIFIER9 identifier;
    ASSERT_EQ(system->GetAdapterIdentifier(0, 0, &identifier), D3D_OK);
    EXPECT_STREQ(identifier.Description, "Example");
    // Two adapters have the numbers 0 and 1, so 2 is the first invalid one.
    EXPECT_EQ(system->GetAdapterIdentifier(2, 0, &identifier), D3DERR_INVALIDCALL);

    EXPECT_EQ(system->GetAdapterModeCount(0, D3DFMT_X8R8G8B8), 4u);
    // Modes are counted per format, and a format without modes gives 0.
    EXPECT_EQ(system->GetAdapterModeCount(0, D3DFMT_A2R10G10B10), 0u);
    EXPECT_EQ(system->GetAdapterModeCount(1, D3DFMT_X8R8G8B8), 2u);
    D3DDISPLAYMODE mode;
    ASSERT_EQ(system->EnumAdapterModes(1, D3DFMT_X8R8G8B8, 1, &mode), D3D_OK);
    EXPECT_EQ(mode, (D3DDISPLAYMODE{512, 384, 75, D3DFMT_X8R8G8B8}));
    // Mode indices start at 0, so with two modes index 2 is one past the end.
    EXPECT_EQ(system->EnumAdapterModes(1, D3DFMT_X8R8G8B8, 2, &mode), D3DERR_INVALIDCALL);
    ASSERT_EQ(system->GetAdapterDisplayMode(0, &mode), D3D_OK);
    EXPECT_EQ(mode, (D3DDISPLAYMODE{1024, 768, 60, D3DFMT_X8R8G8B8}));
}

TEST_F(RecordingSystemTest, CapsPerDeviceTypeIncludingNullReferenceAndMissingTypes) {
    D3DCAPS9 caps;
    ASSERT_EQ(system->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_EQ(caps.DeviceType, D3DDEVTYPE_HAL);
    EXPECT_NE(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT, 0u);
    // The bit is absent for HAL and present for REF, since it follows the nullReference flag of
    // the catalog entry.
    EXPECT_EQ(caps.PrimitiveMiscCaps & D3DPMISCCAPS_NULLREFERENCE, 0u);
    ASSERT_EQ(system->GetDeviceCaps(0, D3DDEVTYPE_REF, &caps), D3D_OK);
    EXPECT_NE(caps.PrimitiveMiscCaps & D3DPMISCCAPS_NULLREFERENCE, 0u);
    // A device type that the adapter does not list is "not available", unlike an adapter number
    // out of range, which is an invalid call.
    EXPECT_EQ(system->GetDeviceCaps(0, D3DDEVTYPE_SW, &caps), D3DERR_NOTAVAILABLE);
    ASSERT_EQ(system->GetDeviceCaps(1, D3DDEVTYPE_SW, &caps), D3D_OK);
    EXPECT_EQ(caps.AdapterOrdinal, 1u);
    EXPECT_EQ(caps.DevCaps, 0u);
}

TEST_F(RecordingSystemTest, FormatChecksFollowTheCatalog) {
    EXPECT_EQ(system->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, true),
              D3D_OK);
    EXPECT_EQ(system->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, false),
              D3DERR_NOTAVAILABLE);
    // The formats would do, but the first adapter has no software device type.
    EXPECT_EQ(system->CheckDeviceType(0, D3DDEVTYPE_SW, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true),
              D3DERR_NOTAVAILABLE);

    EXPECT_EQ(system->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL,
                                        D3DRTYPE_SURFACE, D3DFMT_D24S8),
              D3D_OK);
    EXPECT_EQ(system->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL,
                                        D3DRTYPE_SURFACE, D3DFMT_D15S1),
              D3DERR_NOTAVAILABLE);
    // The same format can be created as a plain texture, but the catalog does not offer it as a
    // render target.
    EXPECT_EQ(system->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET,
                                        D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(system->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8,
                                             D3DFMT_D16),
              D3D_OK);
    EXPECT_EQ(system->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_A4R4G4B4,
                                             D3DFMT_D16),
              D3DERR_NOTAVAILABLE);

    // A starting value that neither call should leave in place, so that each result is known to
    // have been written.
    std::uint32_t qualities = 99;
    EXPECT_EQ(system->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, true,
                                                 D3DMULTISAMPLE_NONMASKABLE, &qualities),
              D3D_OK);
    // The number is a count of levels, so qualities 0 to 3 are usable.
    EXPECT_EQ(qualities, 4u);
    EXPECT_EQ(system->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, true,
                                                 D3DMULTISAMPLE_8_SAMPLES, &qualities),
              D3DERR_NOTAVAILABLE);
    // A refusal also sets the count to 0 and does not leave the 4 from the call before.
    EXPECT_EQ(qualities, 0u);
    // The quality pointer is optional, and a null one is accepted.
    EXPECT_EQ(system->CheckDeviceMultiSampleType(1, D3DDEVTYPE_SW, D3DFMT_X8R8G8B8, false,
                                                 D3DMULTISAMPLE_NONE, nullptr),
              D3D_OK);
}

TEST_F(RecordingSystemTest, CreateDeviceCompletesWindowedParametersAndRefusesWhatTheCatalogLacks) {
    RecordingWindow window(320, 200);
    // Left at its defaults, this asks for a windowed device with size 0 and an unknown format.
    // CreateDevice fills in the size from the window and the format from the display mode.
    D3DPRESENT_PARAMETERS windowed;
    gpu::Device* device = nullptr;
    ASSERT_EQ(system->CreateDevice(0, D3DDEVTYPE_HAL, &window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                   &windowed, &device),
              D3D_OK);
    EXPECT_EQ(windowed.BackBufferWidth, 320u);
    EXPECT_EQ(windowed.BackBufferHeight, 200u);
    EXPECT_EQ(windowed.BackBufferFormat, D3DFMT_X8R8G8B8);
    // The log shows the parameters as they were passed in, with size 0x0 and the unknown format,
    // not the completed ones checked above. 0x40 is the hardware vertex processing flag.
    EXPECT_TRUE(backend.log().contains(
        "CreateDevice(0, D3DDEVTYPE_HAL, window, 0x40, {0x0 D3DFMT_UNKNOWN, "
        "D3DMULTISAMPLE_NONE 0, windowed, flags 0, refresh 0, interval 0})"));
    EXPECT_EQ(device->Release(), 0u);

    struct Case {
        const char* what;
        std::uint32_t adapter;
        D3DDEVTYPE type;
        std::uint32_t flags;
        D3DPRESENT_PARAMETERS parameters;
        HRESULT expected;
    };
    // Full-screen sizes must match a mode of the adapter. 700 by 500 is not among them, while 800
    // by 600, set in the copy below, is.
    D3DPRESENT_PARAMETERS noMode;
    noMode.Windowed = false;
    noMode.BackBufferWidth = 700;
    noMode.BackBufferHeight = 500;
    noMode.BackBufferFormat = D3DFMT_X8R8G8B8;
    D3DPRESENT_PARAMETERS fullScreen = noMode;
    fullScreen.BackBufferWidth = 800;
    fullScreen.BackBufferHeight = 600;
    D3DPRESENT_PARAMETERS depth;
    depth.EnableAutoDepthStencil = true;
    // The format check above refuses this depth format too, so creation and query agree.
    depth.AutoDepthStencilFormat = D3DFMT_D15S1;
    D3DPRESENT_PARAMETERS multiSample;
    multiSample.MultiSampleType = D3DMULTISAMPLE_2_SAMPLES;
    // Qualities start at 0, and 1 is already beyond what the catalog has for two samples.
    multiSample.MultiSampleQuality = 1;
    const Case cases[] = {
        {"full-screen mode", 0, D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING, fullScreen,
         D3D_OK},
        {"no such mode", 0, D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING, noMode,
         D3DERR_INVALIDCALL},
        {"missing type",
         0,
         D3DDEVTYPE_SW,
         D3DCREATE_SOFTWARE_VERTEXPROCESSING,
         {},
         D3DERR_NOTAVAILABLE},
        {"no hardware transform",
         1,
         D3DDEVTYPE_SW,
         D3DCREATE_HARDWARE_VERTEXPROCESSING,
         {},
         D3DERR_INVALIDCALL},
        {"two processing kinds",
         0,
         D3DDEVTYPE_HAL,
         D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_SOFTWARE_VERTEXPROCESSING,
         {},
         D3DERR_INVALIDCALL},
        {"unsupported depth", 0, D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING, depth,
         D3DERR_INVALIDCALL},
        {"quality too high", 0, D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING, multiSample,
         D3DERR_INVALIDCALL},
        {"null reference", 0, D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING, {}, D3D_OK},
    };
    // Taken by value because CreateDevice writes into the parameters, and the array is const.
    for (Case c : cases) {
        // Clears the pointer from the previous case, which refers to a device already released.
        device = nullptr;
        EXPECT_EQ(system->CreateDevice(c.adapter, c.type, &window, c.flags, &c.parameters, &device),
                  c.expected)
            << c.what;
        // A device must come back exactly when the call succeeds, so a failure may not leave a
        // pointer behind.
        EXPECT_EQ(device != nullptr, SUCCEEDED(c.expected)) << c.what;
        if (device) {
            EXPECT_EQ(device->Release(), 0u);
        }
    }
}

} // namespace
} // namespace gpu::recording
