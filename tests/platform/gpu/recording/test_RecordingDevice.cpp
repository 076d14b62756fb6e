/*
 * Drives the recording device through the same interface a renderer would use and checks that it
 * keeps the rules such a caller depends on. The fixture creates a system and a device from one
 * backend, whose call log, failure plan and object registry the tests read or set up. Tests then
 * cover logging, injected failures, loss and reset, reference counts, state blocks, locks, clears
 * and draw validation. Each test has to give back what it obtained, because teardown expects the
 * device and the system to reach zero references and the registry to be empty.
 */
#include "platform/gpu/recording/RecordingBackend.h"

#include "platform/gpu/IndexBuffer.h"
#include "platform/gpu/StateBlock.h"
#include "platform/gpu/Surface.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/VertexBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace gpu::recording {
namespace {

class RecordingDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        system = backend.createSystem();
        // The automatic depth buffer is needed by the tests that clear depth, fetch the depth
        // surface or count the live objects.
        parameters.EnableAutoDepthStencil = true;
        parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
        ASSERT_EQ(system->CreateDevice(0, D3DDEVTYPE_HAL, &window,
                                       D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device),
                  D3D_OK);
    }

    // The device goes first because it holds a reference on the system, so the system could not
    // reach zero before it. A device pointer set to null means that the test has already released
    // its own reference.
    void TearDown() override {
        if (device) {
            EXPECT_EQ(device->Release(), 0u);
        }
        EXPECT_EQ(system->Release(), 0u);
        EXPECT_EQ(backend.objects().liveCount(), 0u) << backend.objects().describe();
    }

    // The size follows from the vertex format: four D3DFVF_XYZ vertices of 12 bytes make 48 bytes.
    // The checks here are EXPECT, since the ASSERT macros return without a value and so cannot be
    // used in a function that returns one.
    gpu::VertexBuffer* makeVertexBuffer(std::uint32_t vertices, std::uint32_t fvf,
                                        D3DPOOL pool = D3DPOOL_MANAGED) {
        gpu::VertexBuffer* buffer = nullptr;
        EXPECT_EQ(device->CreateVertexBuffer(vertices * fvfVertexSize(fvf), 0, fvf, pool, &buffer),
                  D3D_OK);
        return buffer;
    }

    gpu::IndexBuffer* makeIndices(std::initializer_list<std::uint16_t> indices) {
        gpu::IndexBuffer* buffer = nullptr;
        // Two bytes for each 16-bit index, so six indices take 12 bytes.
        const auto bytes = static_cast<std::uint32_t>(indices.size() * 2);
        EXPECT_EQ(device->CreateIndexBuffer(bytes, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &buffer),
                  D3D_OK);
        void* data = nullptr;
        // A lock with offset and size both 0 covers the whole buffer.
        EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
        std::memcpy(data, std::data(indices), bytes);
        EXPECT_EQ(buffer->Unlock(), D3D_OK);
        return buffer;
    }

    // Reads the state back from the device, so a test sees what is in force and not what it last
    // tried to set. If the query fails, the expectation reports it and the value stays 0 unless
    // the call wrote one.
    std::uint32_t renderState(D3DRENDERSTATETYPE state) {
        std::uint32_t value = 0;
        EXPECT_EQ(device->GetRenderState(state, &value), D3D_OK);
        return value;
    }

    RecordingBackend backend;
    RecordingWindow window{800, 600};
    gpu::System* system = nullptr;
    gpu::Device* device = nullptr;
    D3DPRESENT_PARAMETERS parameters;
};

TEST_F(RecordingDeviceTest, LogsAShortSequenceWithArgumentsAndResults) {
    // Drops the calls that SetUp caused, so that the expected list can start at CreateTexture and
    // the indices below hold.
    backend.log().clear();
    gpu::Texture* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(64, 32, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &texture),
              D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD), D3D_OK);
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    device->BeginScene();
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    device->SetTexture(0, texture);
    // The flags combine as 0x004 | 0x040 | 0x100, which the log prints as 0x144.
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    const D3DVIEWPORT9 viewport{0, 0, 400, 300, 0.0f, 0.5f};
    device->SetViewport(&viewport);
    const D3DRECT rect{0, 0, 8, 8};
    device->Clear(1, &rect, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
    EXPECT_EQ(device->EndScene(), D3D_OK);
    // The scene is closed already, so this call fails, yet it is logged like the one before it.
    EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
    device->SetTexture(0, nullptr);
    texture->Release();

    // Output pointers are left out of the text: CreateTexture shows six arguments and LockRect
    // does not mention the locked rectangle. Objects passed in appear by label, structures by
    // their values in braces, and a null pointer as null.
    EXPECT_EQ(backend.log().texts(),
              (std::vector<std::string>{
                  "CreateTexture(64, 32, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED)",
                  "Texture#1.LockRect(0, null, 0x2000)",
                  "Texture#1.UnlockRect(0)",
                  "BeginScene()",
                  "SetRenderState(D3DRS_CULLMODE, 2)",
                  "SetTexture(0, Texture#1)",
                  "SetFVF(0x144)",
                  "SetViewport({0, 0, 400, 300, 0, 0.5})",
                  "Clear(1, {{0, 0, 8, 8}}, 0x3, 0xff102030, 1, 0)",
                  "EndScene()",
                  "EndScene()",
                  "SetTexture(0, null)",
                  "Texture#1.Release()",
              }));
    const auto& calls = backend.log().calls();
    // Entries 9 and 10 are the two EndScene calls. Their texts are equal, so only the stored
    // results tell them apart.
    EXPECT_EQ(calls[9].result, D3D_OK);
    EXPECT_EQ(calls[10].result, D3DERR_INVALIDCALL);
    // For Release the result field holds the remaining reference count, not a status code.
    EXPECT_EQ(calls[12].result, 0);
    EXPECT_EQ(calls[12].object, "Texture#1");
}

TEST_F(RecordingDeviceTest, InjectedFailureReachesTheCallerAndChangesNothing) {
    // Without a count the rule hits the next matching call only, which is why the same creation
    // succeeds further down.
    backend.failures().failCall("CreateTexture", E_OUTOFMEMORY);
    gpu::Texture* texture =
        reinterpret_cast<gpu::Texture*>(&window); // garbage the call must overwrite
    EXPECT_EQ(device->CreateTexture(16, 16, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              E_OUTOFMEMORY);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(backend.objects().liveCount("Texture"), 0u);
    // This has to be read before another call is logged, since it looks at the last entry.
    EXPECT_TRUE(backend.log().calls().back().injected);
    ASSERT_EQ(device->CreateTexture(16, 16, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              D3D_OK);
    // A level count of 0 asks for the full mipmap chain: 16, 8, 4, 2 and 1 pixels wide, so five
    // levels.
    EXPECT_EQ(texture->GetLevelCount(), 5u);

    // The second cull-mode change fails and leaves the first in force.
    backend.failures().failCall("SetRenderState", D3DERR_INVALIDCALL, 2);
    EXPECT_EQ(device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    EXPECT_EQ(device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW), D3DERR_INVALIDCALL);
    // The value is still the one from the first call, so an injected failure stops the change
    // itself and does not merely alter the returned code.
    EXPECT_EQ(renderState(D3DRS_CULLMODE), static_cast<std::uint32_t>(D3DCULL_NONE));

    backend.failures().failCall("Texture.LockRect", D3DERR_WASSTILLDRAWING);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_WASSTILLDRAWING);
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0),
              D3D_OK); // the failed lock left it unlocked
    texture->UnlockRect(0);
    texture->Release();
}

TEST_F(RecordingDeviceTest, LostDeviceSequenceEndsWithASuccessfulReset) {
    // The two buffers differ only in their pool, which decides whether a reset may go ahead while
    // they exist.
    gpu::VertexBuffer* dynamic = makeVertexBuffer(4, D3DFVF_XYZ, D3DPOOL_DEFAULT);
    gpu::VertexBuffer* managed = makeVertexBuffer(4, D3DFVF_XYZ, D3DPOOL_MANAGED);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    // The argument is how many TestCooperativeLevel calls still answer "lost". The two such calls
    // below use it up, while the Present and Reset calls between them do not, so the third test
    // reports that the device can be reset.
    backend.loseDevices(2);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Reset(&parameters), D3DERR_DEVICELOST); // not yet
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // Being ready for a reset is not enough to present: the device reports itself lost until a
    // Reset succeeds.
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);

    // A default-pool buffer still held blocks the reset; the managed one does not.
    EXPECT_EQ(device->Reset(&parameters), D3DERR_INVALIDCALL);
    // The refused reset did not change the state, so the caller can release the buffer and try
    // again.
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(dynamic->Release(), 0u);
    window.resize(1024, 512);
    // CreateDevice filled in 800 by 600 from the window. Zeroing both sizes makes Reset take them
    // from the resized window; otherwise the old size would be requested again.
    parameters.BackBufferWidth = 0;
    parameters.BackBufferHeight = 0;
    ASSERT_EQ(device->Reset(&parameters), D3D_OK);
    // Reset writes the size it chose back into the caller's parameters, as CreateDevice does.
    EXPECT_EQ(parameters.BackBufferWidth, 1024u);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    // Reset brings back the default states and a back buffer of the new size.
    EXPECT_EQ(renderState(D3DRS_CULLMODE), static_cast<std::uint32_t>(D3DCULL_CCW));
    D3DVIEWPORT9 viewport;
    ASSERT_EQ(device->GetViewport(&viewport), D3D_OK);
    EXPECT_EQ(viewport, (D3DVIEWPORT9{0, 0, 1024, 512, 0.0f, 1.0f}));
    // The managed buffer came through the reset and can be bound without being created again.
    EXPECT_EQ(device->SetStreamSource(0, managed, 0, 12), D3D_OK);
    device->SetStreamSource(0, nullptr, 0, 0);
    managed->Release();
}

TEST_F(RecordingDeviceTest, FailedResetLeavesTheDeviceWaitingForAnother) {
    gpu::Surface* backBuffer = nullptr;
    // The device has not been lost in this test. The reference taken here is enough to make Reset
    // fail, and that failure alone puts the device into the state where it has to be reset.
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    EXPECT_EQ(device->Reset(&parameters), D3DERR_INVALIDCALL); // the back buffer is still held
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    backBuffer->Release();
    // With the back buffer released the reset could succeed, so the failure below comes from the
    // plan. It too leaves the device waiting, and the next attempt finds the rule spent.
    backend.failures().failCall("Reset", E_OUTOFMEMORY);
    EXPECT_EQ(device->Reset(&parameters), E_OUTOFMEMORY);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->Reset(&parameters), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
}

TEST_F(RecordingDeviceTest, TextureNotReleasedShowsAsLiveObject) {
    gpu::Texture* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              D3D_OK);

    // The texture holds the device, the device its system.
    EXPECT_EQ(device->Release(), 1u);
    // The remaining reference belongs to the texture and goes away with it. The null pointer keeps
    // TearDown from releasing the device a second time.
    device = nullptr;
    EXPECT_EQ(system->AddRef(), 3u); // this test, the device, this AddRef
    EXPECT_EQ(system->Release(), 2u);
    ASSERT_EQ(backend.objects().liveCount("Texture"), 1u);
    // The list runs in order of creation here, so the texture, made last, is at the back.
    const std::vector<LiveObject> live = backend.objects().liveObjects();
    ASSERT_EQ(live.size(), 5u); // system, device, back buffer, depth buffer, texture
    EXPECT_EQ(live.back().label, "Texture#1");
    EXPECT_EQ(live.back().references, 1u);

    // This sets off a chain: the texture's last reference goes, with it the last one on the
    // device, and then the back buffer and depth buffer that the device owned. Only the system is
    // left for TearDown.
    EXPECT_EQ(texture->Release(), 0u);
    EXPECT_EQ(backend.objects().liveCount(), 1u) << backend.objects().describe(); // the system
}

TEST_F(RecordingDeviceTest, ReleaseReturnsRemainingCountsAndGetCallsAddReferences) {
    gpu::Surface* backBuffer = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    gpu::Surface* target = nullptr;
    ASSERT_EQ(device->GetRenderTarget(0, &target), D3D_OK);
    // Both calls return the same surface, because the back buffer is the initial render target.
    // Each added a reference, so the count is 2 here and the AddRef below makes it 3.
    EXPECT_EQ(target, backBuffer);
    EXPECT_EQ(backBuffer->AddRef(), 3u);
    EXPECT_EQ(backBuffer->Release(), 2u);
    EXPECT_EQ(target->Release(), 1u);
    EXPECT_EQ(device->AddRef(), 3u); // the caller, the back buffer it still holds, and this AddRef
    EXPECT_EQ(device->Release(), 2u);
    // Zero means that no caller holds the surface any more. The device still uses it, and
    // GetBackBuffer hands it out again further down.
    EXPECT_EQ(backBuffer->Release(), 0u);
    gpu::Surface* depth = nullptr;
    ASSERT_EQ(device->GetDepthStencilSurface(&depth), D3D_OK);
    EXPECT_EQ(depth->Release(), 0u);
    ASSERT_EQ(device->SetDepthStencilSurface(nullptr), D3D_OK);
    // With no depth surface bound the call fails, and it also clears the pointer, which still held
    // the released surface.
    EXPECT_EQ(device->GetDepthStencilSurface(&depth), D3DERR_NOTFOUND);
    EXPECT_EQ(depth, nullptr);

    // A texture level shares the texture's count.
    gpu::Texture* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(32, 32, 2, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                    D3DPOOL_DEFAULT, &texture),
              D3D_OK);
    gpu::Surface* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(1, &level), D3D_OK);
    // The texture was created with one reference and GetSurfaceLevel added another to the shared
    // count, so one is left, and the level pointer keeps the texture alive.
    EXPECT_EQ(texture->Release(), 1u);
    EXPECT_EQ(backend.objects().liveCount("Texture"), 1u);

    // Bound objects stay alive without counting: the level as render target.
    ASSERT_EQ(device->SetRenderTarget(0, level), D3D_OK);
    // The count reaches zero, but the binding keeps the object, so the texture is still listed as
    // live.
    EXPECT_EQ(level->Release(), 0u);
    EXPECT_EQ(backend.objects().liveCount("Texture"), 1u);
    D3DVIEWPORT9 viewport;
    ASSERT_EQ(device->GetViewport(&viewport), D3D_OK);
    // Binding a render target resets the viewport to its full size. Level 1 of a 32-pixel texture
    // is 16 wide.
    EXPECT_EQ(viewport.Width, 16u);
    ASSERT_EQ(device->GetRenderTarget(0, &target), D3D_OK);
    // The count went from 0 to 1 with GetRenderTarget and returns to 0 here, again without
    // destroying the bound surface.
    EXPECT_EQ(target->Release(), 0u);
    gpu::Surface* back = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    // Replacing the binding removes the last hold on the texture, which is destroyed at this point
    // and not at its earlier Release.
    ASSERT_EQ(device->SetRenderTarget(0, back), D3D_OK);
    EXPECT_EQ(backend.objects().liveCount("Texture"), 0u);
    back->Release();
}

TEST_F(RecordingDeviceTest, StateBlocksRecordCaptureAndApply) {
    // Until EndStateBlock, state calls are stored in the block being recorded and do not reach the
    // device.
    ASSERT_EQ(device->BeginStateBlock(), D3D_OK);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    gpu::StateBlock* block = nullptr;
    ASSERT_EQ(device->EndStateBlock(&block), D3D_OK);
    // Recording set nothing on the device.
    EXPECT_EQ(renderState(D3DRS_CULLMODE), static_cast<std::uint32_t>(D3DCULL_CCW));

    // Set after the recording, so that Apply can be seen to leave alone a state the block does not
    // contain.
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    ASSERT_EQ(block->Apply(), D3D_OK);
    EXPECT_EQ(renderState(D3DRS_CULLMODE), static_cast<std::uint32_t>(D3DCULL_CW));
    EXPECT_EQ(renderState(D3DRS_ZENABLE),
              static_cast<std::uint32_t>(D3DZB_FALSE)); // not in the block
    std::uint32_t filter = 0;
    device->GetSamplerState(0, D3DSAMP_MAGFILTER, &filter);
    EXPECT_EQ(filter, static_cast<std::uint32_t>(D3DTEXF_LINEAR));

    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Capture refreshes the values of the states already in the block from the device. The
    // recorded D3DCULL_CW becomes D3DCULL_NONE, which is what the next Apply brings back over
    // D3DCULL_CCW.
    ASSERT_EQ(block->Capture(), D3D_OK);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    block->Apply();
    EXPECT_EQ(renderState(D3DRS_CULLMODE), static_cast<std::uint32_t>(D3DCULL_NONE));
    EXPECT_EQ(block->Release(), 0u);

    // A whole-state block keeps what it saved alive and restores bindings too.
    gpu::VertexBuffer* buffer = makeVertexBuffer(3, D3DFVF_XYZ);
    device->SetStreamSource(0, buffer, 0, 12);
    gpu::StateBlock* all = nullptr;
    ASSERT_EQ(device->CreateStateBlock(D3DSBT_ALL, &all), D3D_OK);
    device->SetStreamSource(0, nullptr, 0, 0);
    // The stream is unbound and the caller's reference is gone, so the state block is all that
    // keeps the buffer alive.
    EXPECT_EQ(buffer->Release(), 0u);
    EXPECT_EQ(backend.objects().liveCount("VertexBuffer"), 1u);
    all->Apply();
    gpu::VertexBuffer* bound = nullptr;
    std::uint32_t offset = 1;
    std::uint32_t stride = 0;
    ASSERT_EQ(device->GetStreamSource(0, &bound, &offset, &stride), D3D_OK);
    EXPECT_EQ(bound, buffer);
    EXPECT_EQ(stride, 12u);
    // GetStreamSource added a reference, which has to be given back.
    bound->Release();
    // After Apply both the device and the block hold the buffer. Unbinding it first makes the
    // block the last holder, so releasing the block destroys the buffer.
    device->SetStreamSource(0, nullptr, 0, 0);
    EXPECT_EQ(all->Release(), 0u);
    EXPECT_EQ(backend.objects().liveCount("VertexBuffer"), 0u);
}

TEST_F(RecordingDeviceTest, LockHandsOutRealMemory) {
    gpu::VertexBuffer* buffer = makeVertexBuffer(4, D3DFVF_XYZ);
    void* data = nullptr;
    // The buffer has 4 vertices of 12 bytes, 48 in all. Offset 12 and size 24 select the second
    // and third vertex, six floats.
    ASSERT_EQ(buffer->Lock(12, 24, &data, 0), D3D_OK);
    const float written[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(data, written, sizeof written);
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL); // locked already
    ASSERT_EQ(buffer->Unlock(), D3D_OK);
    EXPECT_EQ(buffer->Unlock(), D3DERR_INVALIDCALL);
    // 40 + 12 = 52 is beyond the 48 bytes. A refused lock also sets the pointer to null, so a
    // caller cannot go on writing through an old one.
    EXPECT_EQ(buffer->Lock(40, 12, &data, 0), D3DERR_INVALIDCALL); // past the end
    EXPECT_EQ(data, nullptr);
    ASSERT_EQ(buffer->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
    float read[6];
    // This lock starts at the beginning of the buffer, so the data written through the offset lock
    // is found 12 bytes in.
    std::memcpy(read, static_cast<const char*>(data) + 12, sizeof read);
    EXPECT_EQ(std::memcmp(read, written, sizeof read), 0);
    buffer->Unlock();
    buffer->Release();

    gpu::Texture* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(64, 64, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              D3D_OK);
    D3DLOCKED_RECT locked;
    const os::Rect rect{2, 3, 10, 10};
    // Level 1 of the 64-pixel texture is 32 by 32 with 4 bytes a pixel, which gives the pitch of
    // 128. The pitch stays that of the whole level even when only a rectangle is locked.
    ASSERT_EQ(texture->LockRect(1, &locked, &rect, 0), D3D_OK);
    EXPECT_EQ(locked.Pitch, 128);
    std::memset(locked.pBits, 0xAB, 4);
    texture->UnlockRect(1);
    ASSERT_EQ(texture->LockRect(1, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // With a rectangle, pBits pointed at its top left corner, (2, 3). Seen from the start of the
    // level that is 3 rows of 128 bytes plus 2 pixels of 4, byte 392.
    EXPECT_EQ(static_cast<unsigned char*>(locked.pBits)[3 * 128 + 2 * 4], 0xAB);
    texture->UnlockRect(1);
    // The right edge of 33 is one past the 32-pixel width of level 1.
    const os::Rect outside{0, 0, 33, 1};
    EXPECT_EQ(texture->LockRect(1, &locked, &outside, 0), D3DERR_INVALIDCALL);
    texture->Release();

    gpu::Texture* onDevice = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &onDevice),
              D3D_OK);
    // A default-pool texture created without a usage flag cannot be locked.
    EXPECT_EQ(onDevice->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    onDevice->Release();
}

TEST_F(RecordingDeviceTest, ClearWritesTheRenderTargetThatGetRenderTargetDataReads) {
    gpu::Surface* target = nullptr;
    ASSERT_EQ(
        device->CreateRenderTarget(4, 4, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, false, &target),
        D3D_OK);
    gpu::Surface* copy = nullptr;
    ASSERT_EQ(device->CreateOffscreenPlainSurface(4, 4, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy),
              D3D_OK);
    gpu::Surface* back = nullptr;
    // Keeps the original target, so that it can be bound again at the end.
    device->GetRenderTarget(0, &back);
    ASSERT_EQ(device->SetRenderTarget(0, target), D3D_OK);
    // Covers columns 2 and 3 of the 4 by 4 target. It has to be set after SetRenderTarget, which
    // resets the viewport.
    const D3DVIEWPORT9 right{2, 0, 2, 4, 0.0f, 1.0f};
    ASSERT_EQ(device->SetViewport(&right), D3D_OK);
    // Without rectangles Clear fills the viewport, not the whole target.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
    // The target was created as not lockable, so its pixels are read through a system-memory copy
    // of the same size and format.
    ASSERT_EQ(device->GetRenderTargetData(target, copy), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    std::uint32_t row[4];
    // Skips one pitch to read the second row. Column 1 lies outside the viewport and keeps its
    // initial 0, while column 2 has the clear colour.
    std::memcpy(row, static_cast<const char*>(locked.pBits) + locked.Pitch, sizeof row);
    EXPECT_EQ(row[1], 0u);
    EXPECT_EQ(row[2], 0xFF00FF00u);
    copy->UnlockRect();
    EXPECT_EQ(target->LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL); // not lockable
    // The target has to be unbound, or the device would keep it alive after its Release below.
    device->SetRenderTarget(0, back);
    back->Release();
    copy->Release();
    target->Release();
}

TEST_F(RecordingDeviceTest, DrawsAreCheckedAsADebugRuntimeWould) {
    const std::uint32_t fvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;
    gpu::VertexBuffer* vertices = makeVertexBuffer(4, fvf);
    // Two triangles of a quad, 0-1-2 and 2-1-3, over four vertices.
    gpu::IndexBuffer* indices = makeIndices({0, 1, 2, 2, 1, 3});
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1),
              D3DERR_INVALIDCALL); // outside a scene
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL); // no stream
    device->SetStreamSource(0, vertices, 0, fvfVertexSize(fvf));
    device->SetIndices(indices);

    struct Case {
        const char* what;
        std::int32_t base;
        // A draw declares that it uses the vertices from minIndex to minIndex + count - 1, and the
        // device checks the indices it reads against that range.
        std::uint32_t minIndex, count, start, primitives;
        HRESULT expected;
    };
    // The buffers hold 4 vertices and 6 indices. From index 0 one triangle reads vertex 0, below a
    // minimum of 1. From index 3 it reads vertex 3, above the range 0 to 2. Two triangles from
    // index 3 need 9 indices. Base 1 with 4 vertices needs 5 vertices. Zero primitives is accepted
    // as a draw that does nothing.
    const Case cases[] = {
        {"whole quad", 0, 0, 4, 0, 2, D3D_OK},
        {"second triangle", 0, 1, 3, 3, 1, D3D_OK},
        {"index below the declared range", 0, 1, 3, 0, 1, D3DERR_INVALIDCALL},
        {"index above the declared range", 0, 0, 3, 3, 1, D3DERR_INVALIDCALL},
        {"indices past the buffer", 0, 0, 4, 3, 2, D3DERR_INVALIDCALL},
        {"vertices past the buffer", 1, 0, 4, 0, 2, D3DERR_INVALIDCALL},
        {"nothing to draw", 0, 0, 4, 0, 0, D3D_OK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, c.base, c.minIndex, c.count,
                                               c.start, c.primitives),
                  c.expected)
            << c.what;
    }
    // A strip of two triangles takes 4 vertices, which just fits from vertex 0. Starting at vertex
    // 1 it would need a fifth.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2), D3DERR_INVALIDCALL);
    device->EndScene();
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetIndices(nullptr);
    vertices->Release();
    indices->Release();
}

} // namespace
} // namespace gpu::recording
