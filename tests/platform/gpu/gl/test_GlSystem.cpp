/*
 * Checks what the system object answers before any device is created: its adapter, display modes,
 * capabilities, formats and sample counts. The fixture builds a fresh system for each test,
 * without a display server and with a fixed desktop mode, so the expected modes are known in
 * advance. Queries about something unsupported give D3DERR_NOTAVAILABLE, whereas an adapter or
 * mode index out of range gives D3DERR_INVALIDCALL.
 */
#include "platform/gpu/Ref.h"
#include "platform/gpu/System.h"
#include "platform/gpu/gl/GlSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

using namespace gpu;

class GlSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the system is created, so that no X display is found and the headless
        // path is taken. The variable stays unset for the rest of the process.
        unsetenv("DISPLAY");
        gl::SystemConfig config;
        // Differs from the usual mode sizes, so finding 320x240 in the mode list later shows that
        // the configured desktop mode was added to it.
        config.desktopMode = {320, 240, 60, D3DFMT_X8R8G8B8};
        system = Ref<System>::adopt(gl::createSystem(D3D_SDK_VERSION, config));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // system without checking it again.
        ASSERT_TRUE(system) << "no EGL surfaceless OpenGL context";
    }
    Ref<System> system;
};

TEST_F(GlSystemTest, OneAdapterDescribedByTheRendererWithTheHeadlessModes) {
    ASSERT_EQ(system->GetAdapterCount(), 1u);
    D3DADAPTER_IDENTIFIER9 identifier;
    ASSERT_EQ(system->GetAdapterIdentifier(0, 0, &identifier), D3D_OK);
    EXPECT_GT(std::strlen(identifier.Description), 0u);

    D3DDISPLAYMODE desktop;
    ASSERT_EQ(system->GetAdapterDisplayMode(0, &desktop), D3D_OK);
    EXPECT_EQ(desktop, (D3DDISPLAYMODE{320, 240, 60, D3DFMT_X8R8G8B8}));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
    const std::uint32_t count = system->GetAdapterModeCount(0, D3DFMT_X8R8G8B8);
    for (std::uint32_t i = 0; i < count; ++i) {
        D3DDISPLAYMODE mode;
        ASSERT_EQ(system->EnumAdapterModes(0, D3DFMT_X8R8G8B8, i, &mode), D3D_OK);
        sizes.emplace_back(mode.Width, mode.Height);
    }
    // Only the presence of these sizes is required; the list may hold others and in any order.
    for (auto size : {std::pair{640u, 480u}, {800u, 600u}, {1024u, 768u}, {320u, 240u}})
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end()) << size.first;
    EXPECT_EQ(system->GetAdapterModeCount(0, D3DFMT_R5G6B5), 0u);
    D3DDISPLAYMODE mode;
    // Indices run from 0 to count - 1, so count itself is the first invalid one.
    EXPECT_EQ(system->EnumAdapterModes(0, D3DFMT_X8R8G8B8, count, &mode), D3DERR_INVALIDCALL);
}

TEST_F(GlSystemTest, OnlyTheHardwareDeviceTypeExists) {
    D3DCAPS9 caps;
    ASSERT_EQ(system->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    // Capabilities are bit masks, so single bits are tested and the other bits are left open.
    EXPECT_TRUE(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
    EXPECT_FALSE(caps.PrimitiveMiscCaps & D3DPMISCCAPS_NULLREFERENCE);
    EXPECT_TRUE(caps.PresentationIntervals & D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_GE(caps.MaxTextureWidth, 2048u);
    EXPECT_EQ(system->GetDeviceCaps(0, D3DDEVTYPE_REF, &caps), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(system->GetDeviceCaps(0, D3DDEVTYPE_SW, &caps), D3DERR_NOTAVAILABLE);
    // The device type is fine here, but with one adapter the only valid index is 0, hence a
    // different error from the two above.
    EXPECT_EQ(system->GetDeviceCaps(1, D3DDEVTYPE_HAL, &caps), D3DERR_INVALIDCALL);
}

TEST_F(GlSystemTest, FormatChecks) {
    EXPECT_EQ(system->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true),
              D3D_OK);
    // The back buffer may carry alpha although the display format has none; the final false asks
    // about full screen.
    EXPECT_EQ(system->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, false),
              D3D_OK);
    EXPECT_EQ(system->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, false),
              D3DERR_NOTAVAILABLE)
        << "the display has one format";
    EXPECT_EQ(system->CheckDeviceType(0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true),
              D3DERR_NOTAVAILABLE);
    // The answer depends on usage, resource type and format together: D3DFMT_D16 is accepted as a
    // depth surface but refused as a depth texture.
    const struct {
        std::uint32_t usage;
        D3DRESOURCETYPE type;
        D3DFORMAT format;
        HRESULT result;
    } formats[] = {
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D16, D3D_OK},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D24S8, D3D_OK},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D15S1, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_TEXTURE, D3DFMT_D16, D3DERR_NOTAVAILABLE},
        {0, D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4, D3D_OK},
        {0, D3DRTYPE_TEXTURE, D3DFMT_A8, D3D_OK},
        {D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, D3D_OK},
        {0, D3DRTYPE_TEXTURE, D3DFMT_DXT1, D3DERR_NOTAVAILABLE},
        {D3DUSAGE_AUTOGENMIPMAP, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8, D3DOK_NOAUTOGEN},
    };
    // Printing the format tells which row of the table failed.
    for (const auto& f : formats)
        EXPECT_EQ(system->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, f.usage, f.type,
                                            f.format),
                  f.result)
            << f.format;
    EXPECT_EQ(system->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8,
                                             D3DFMT_D24S8),
              D3D_OK);
}

TEST_F(GlSystemTest, MultisampleTypesAndQualities) {
    std::uint32_t qualities = 0;
    ASSERT_EQ(system->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, true,
                                                 D3DMULTISAMPLE_NONE, &qualities),
              D3D_OK);
    // Without multisampling there is exactly one quality level.
    EXPECT_EQ(qualities, 1u);
    // The enumeration ends at 16 samples, so 17 can never be supported. The count goes from 1 to
    // 0, which shows that it is written on failure as well.
    EXPECT_EQ(system->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, true,
                                                 static_cast<D3DMULTISAMPLE_TYPE>(17), &qualities),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(qualities, 0u);
    // Support for 16 samples varies with the OpenGL implementation, so the two answers are
    // compared with each other and not with a fixed result. A render target and its depth buffer
    // need equal sample counts to be used together. The quality pointer may be null.
    EXPECT_EQ(system->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, true,
                                                 D3DMULTISAMPLE_16_SAMPLES, nullptr) == D3D_OK,
              system->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_D24S8, true,
                                                 D3DMULTISAMPLE_16_SAMPLES, nullptr) == D3D_OK)
        << "colour and depth formats share the sample counts";
}

// Needs no fixture, because the version is refused with a null result and no system comes into
// being.
TEST(GlSystemFactory, RefusesAnotherVersion) {
    EXPECT_EQ(gl::createSystem(D3D_SDK_VERSION + 1), nullptr);
}

} // namespace
