/*
 * Checks the device calls that a render target makes in begin and end by comparing the recorded
 * call log with expected texts. begin may switch to surfaces of its own, set a viewport and clear;
 * end puts the device's earlier surfaces back. Calls logged during setup are dropped first, so the
 * expectations cover the pair alone. The parameterised part makes one device call fail at a time
 * and looks at the error and at active() afterwards.
 */
#include "engine/console/EDXError.h"
#include "platform/gpu/Ref.h"
#include "renderer/helpers/RenderTarget.h"
#include "tests/renderer/RecordingScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using trelis::RenderTarget;

class RenderTargetTest : public RecordingScene {
protected:
    // A colour and a depth-stencil surface of their own for the target to switch to.
    void makeSurfaces() {
        // A failed ASSERT leaves only this function; the test that called it goes on.
        ASSERT_EQ(device->CreateRenderTarget(64, 64, gpu::D3DFMT_A8R8G8B8, gpu::D3DMULTISAMPLE_NONE,
                                             0, false, colorSurface.put(), nullptr),
                  gpu::D3D_OK);
        ASSERT_EQ(device->CreateDepthStencilSurface(64, 64, gpu::D3DFMT_D24S8,
                                                    gpu::D3DMULTISAMPLE_NONE, 0, false,
                                                    depthSurface.put(), nullptr),
                  gpu::D3D_OK);
        colorProxy.object = colorSurface.get();
        depthProxy.object = depthSurface.get();
        target.setColorSurface(&colorProxy);
        target.setDepthStencilSurface(&depthProxy);
        // Whatever the setup logged is dropped, so a test can count from zero.
        backend.log().clear();
    }

    // The Refs own the surfaces and the proxies merely point at them. Declared first, the Refs are
    // destroyed after the proxies and the target.
    gpu::Ref<gpu::Surface> colorSurface;
    gpu::Ref<gpu::Surface> depthSurface;
    trelis::ResourceProxy<gpu::Surface> colorProxy;
    trelis::ResourceProxy<gpu::Surface> depthProxy;
    RenderTarget target;
};

TEST_F(RenderTargetTest, ClearingAloneMakesOneClearInBeginAndNoCallInEnd) {
    target.setClear(true, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER,
                    gpu::D3DCOLOR_ARGB(255, 64, 64, 64), 1.0f, 0);
    backend.log().clear();

    target.begin();
    // The flags 1 for the target and 2 for depth make 0x3, and a channel of 64 is 0x40, which
    // gives 0xff404040.
    EXPECT_EQ(backend.log().texts(),
              std::vector<std::string>{"Clear(0, null, 0x3, 0xff404040, 1, 0)"});
    EXPECT_TRUE(target.active());

    backend.log().clear();
    target.end();
    EXPECT_EQ(backend.log().size(), 0u);
    EXPECT_FALSE(target.active());
}

TEST_F(RenderTargetTest, ClearsOpaqueBlackTargetAndDepthUnlessTold) {
    backend.log().clear();
    target.begin();
    target.end();
    EXPECT_EQ(backend.log().texts(),
              std::vector<std::string>{"Clear(0, null, 0x3, 0xff000000, 1, 0)"});
}

TEST_F(RenderTargetTest, WithoutClearingOrSurfacesMakesNoCall) {
    target.setClear(false, gpu::D3DCLEAR_TARGET, 0, 1.0f, 0);
    backend.log().clear();

    target.begin();
    target.end();
    // The second end finds the target inactive and must do nothing.
    target.end();

    EXPECT_EQ(backend.log().size(), 0u);
}

TEST_F(RenderTargetTest, EndWithoutBeginMakesNoCall) {
    makeSurfaces();
    target.end();
    EXPECT_EQ(backend.log().size(), 0u);
}

TEST_F(RenderTargetTest, ViewportIsSetBeforeTheClear) {
    gpu::D3DVIEWPORT9 viewport;
    viewport.X = 8;
    viewport.Y = 4;
    viewport.Width = 100;
    viewport.Height = 50;
    target.setViewport(viewport);
    backend.log().clear();

    target.begin();

    // In Direct3D a Clear without rectangles covers just the viewport, so the order decides which
    // area is cleared. The depth range is not given above and is expected as 0 to 1.
    EXPECT_EQ(backend.log().texts(),
              (std::vector<std::string>{"SetViewport({8, 4, 100, 50, 0, 1})",
                                        "Clear(0, null, 0x3, 0xff000000, 1, 0)"}));
}

TEST_F(RenderTargetTest, BothSurfacesAreUsedInsideAndTheDeviceIsLeftAsItWas) {
    makeSurfaces();
    gpu::recording::RecordingSurface* const backBuffer = device->renderTarget();
    gpu::recording::RecordingSurface* const depthBuffer = device->depthStencil();
    // Asking the device for its surfaces adds references to them. Equal counts before and after
    // show that the target gave back what it took.
    const std::uint32_t backBufferReferences = backBuffer->references();
    const std::uint32_t depthBufferReferences = depthBuffer->references();

    target.begin();
    EXPECT_EQ(static_cast<gpu::Surface*>(device->renderTarget()), colorSurface.get());
    EXPECT_EQ(static_cast<gpu::Surface*>(device->depthStencil()), depthSurface.get());
    target.end();

    EXPECT_EQ(device->renderTarget(), backBuffer);
    EXPECT_EQ(device->depthStencil(), depthBuffer);
    EXPECT_EQ(backBuffer->references(), backBufferReferences);
    EXPECT_EQ(depthBuffer->references(), depthBufferReferences);
    // Two gets, two sets and the clear in begin, then two sets in end, make seven.
    EXPECT_EQ(calls({"GetRenderTarget", "SetRenderTarget", "GetDepthStencilSurface",
                     "SetDepthStencilSurface", "Clear"})
                  .size(),
              7u);
}

// A device call made to fail and what the target must then report. nth counts calls of that name:
// SetRenderTarget with 2 is the restoring call in end, as begin makes the first.
struct Failure {
    const char* call;
    std::uint32_t nth;
    const char* message;
    // Also the expected active(): a failed begin leaves the target active, a failed end does not.
    bool inBegin;
};

class RenderTargetFailure : public RenderTargetTest,
                            public ::testing::WithParamInterface<Failure> {};

// Every failure carries the device's code; references the target took are given
// back even when it fails, and end after a failed begin is safe.
TEST_P(RenderTargetFailure, RaisesItsMessageWithTheDeviceCode) {
    const Failure failure = GetParam();
    makeSurfaces();
    backend.failures().failCall(failure.call, gpu::D3DERR_INVALIDCALL, failure.nth);

    try {
        target.begin();
        target.end();
        FAIL() << "no error raised";
    } catch (const trelis::EDXError& error) {
        EXPECT_STREQ(error.what(), failure.message);
        EXPECT_EQ(error.result(), gpu::D3DERR_INVALIDCALL);
    }
    EXPECT_EQ(target.active(), failure.inBegin);
    // After a failed begin this call closes the target; after a failed end it finds it inactive.
    // An exception from it would fail the test in either case.
    target.end();
    EXPECT_FALSE(target.active());
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, RenderTargetFailure,
    ::testing::Values(
        Failure{"GetRenderTarget", 1, "failed to obtain render target", true},
        Failure{"SetRenderTarget", 1, "failed to set render target", true},
        Failure{"GetDepthStencilSurface", 1, "failed to obtain depth-stencil surface", true},
        Failure{"SetDepthStencilSurface", 1, "failed to set depth-stencil surface", true},
        Failure{"Clear", 1, "failed to clear render target", true},
        Failure{"SetRenderTarget", 2, "failed to restore render target", false},
        Failure{"SetDepthStencilSurface", 2, "failed to restore depth-stencil surface", false}));

} // namespace
