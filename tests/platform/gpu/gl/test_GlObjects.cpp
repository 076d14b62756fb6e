/*
 * Exercises the device and the objects it creates through their Direct3D 9 style interface,
 * running on OpenGL. The fixture supplies the system, window, device and creation parameters, and
 * the tests judge the outcome by return codes, by reference counts, or by pixels of the image that
 * present() hands back. Tests that draw go through BeginScene, state and stream setup, the draw
 * call and EndScene before presenting, since Present is refused inside a scene. Ref handles give
 * their reference back by themselves; raw pointers appear where the returned count is itself under
 * test and must be balanced by hand.
 */
#include "GlTestDevice.h"

#include "platform/gpu/IndexBuffer.h"
#include "platform/gpu/Program.h"
#include "platform/gpu/StateBlock.h"
#include "platform/gpu/Surface.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/VertexBuffer.h"

namespace {

using namespace gpu;
using gltest::GlDeviceTest;
using gltest::ScreenVertex;

TEST_F(GlDeviceTest, ReleaseReturnsTheRemainingCountAndGetCallsAddReferences) {
    Texture* texture = nullptr;
    // A level count of 0 asks for the full mip chain: 8, 4, 2 and 1 pixels wide, so four levels.
    ASSERT_EQ(device->CreateTexture(8, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
              D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 4u);
    EXPECT_EQ(texture->AddRef(), 2u);
    EXPECT_EQ(texture->Release(), 1u);

    // A level's surface shares the texture's count.
    Surface* level = nullptr;
    // Fetching the level raises the shared count from 1 to 2, which is why the texture's AddRef
    // then gives 3. The surface's own Release reports the same count, back at 1.
    ASSERT_EQ(texture->GetSurfaceLevel(1, &level), D3D_OK);
    EXPECT_EQ(texture->AddRef(), 3u);
    EXPECT_EQ(texture->Release(), 2u);
    EXPECT_EQ(level->Release(), 1u);

    // Binding keeps the texture alive without counting.
    ASSERT_EQ(device->SetTexture(0, texture), D3D_OK);
    Texture* bound = nullptr;
    // GetTexture hands out a counted reference, so the count goes to 2 and bound->Release() brings
    // it back to 1. Had SetTexture counted as well, that Release would return 2.
    ASSERT_EQ(device->GetTexture(0, &bound), D3D_OK);
    EXPECT_EQ(bound, texture);
    EXPECT_EQ(bound->Release(), 1u);

    // Objects hold the device: its Release reports them.
    EXPECT_EQ(device->AddRef(), 3u) << "the test's reference, the texture's and this one";
    EXPECT_EQ(device->Release(), 2u);
    // The last outside reference goes while the texture is still bound to stage 0. Its hold on the
    // device ends at this point and not at the later unbinding, so the next device AddRef gives 2
    // where it gave 3 before.
    EXPECT_EQ(texture->Release(), 0u);
    EXPECT_EQ(device->AddRef(), 2u) << "a bound but released texture no longer holds the device";
    EXPECT_EQ(device->Release(), 1u);
    ASSERT_EQ(device->SetTexture(0, nullptr), D3D_OK);

    Surface* backBuffer = nullptr;
    // The back buffer is the initial render target, so both getters return one surface and share
    // its count: 1, then 2, then down to 0. Reaching 0 means only that no caller holds it; the
    // device goes on using it.
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    Surface* renderTarget = nullptr;
    ASSERT_EQ(device->GetRenderTarget(0, &renderTarget), D3D_OK);
    EXPECT_EQ(renderTarget, backBuffer);
    EXPECT_EQ(renderTarget->Release(), 1u);
    EXPECT_EQ(backBuffer->Release(), 0u);

    System* fromDevice = nullptr;
    // GetDirect3D adds a reference too: three while fromDevice is held, two after its Release.
    ASSERT_EQ(device->GetDirect3D(&fromDevice), D3D_OK);
    EXPECT_EQ(fromDevice, system.get());
    EXPECT_EQ(fromDevice->Release(), 2u) << "the test's reference and the device's";
}

TEST_F(GlDeviceTest, ResetNeedsDefaultPoolResourcesAndStateBlocksReleasedAndResizesTheBackBuffer) {
    Ref<VertexBuffer> dynamic;
    // Lives in the default pool, so holding it blocks a reset. The managed texture created next
    // does not, and stays held through every reset below.
    ASSERT_EQ(device->CreateVertexBuffer(9600, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0,
                                         D3DPOOL_DEFAULT, dynamic.put()),
              D3D_OK);
    Ref<Texture> managed;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, managed.put()),
              D3D_OK);
    D3DPRESENT_PARAMETERS resized = parameters;
    resized.BackBufferWidth = 32;
    resized.BackBufferHeight = 16;
    // No state block exists yet, so the held vertex buffer alone accounts for this refusal.
    EXPECT_EQ(device->Reset(&resized), D3DERR_INVALIDCALL);
    Ref<StateBlock> block;
    ASSERT_EQ(device->CreateStateBlock(D3DSBT_PIXELSTATE, block.put()), D3D_OK);

    // Bound but released default-pool objects do not stop a reset.
    ASSERT_EQ(device->SetStreamSource(0, dynamic.get(), 0, 28), D3D_OK);
    // Drops the caller's reference while stream 0 still has the buffer bound. From here on the
    // state block is the only thing left that can stop the reset.
    dynamic.reset();
    // Moves a state away from its default, so that reading D3DCULL_CCW after the reset proves it
    // was restored and not merely left untouched.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    EXPECT_EQ(device->Reset(&resized), D3DERR_INVALIDCALL) << "a state block is held";
    block.reset();
    ASSERT_EQ(device->Reset(&resized), D3D_OK);

    Ref<Surface> backBuffer;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, backBuffer.put()), D3D_OK);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(backBuffer->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Width, 32u);
    EXPECT_EQ(desc.Height, 16u);
    std::uint32_t cull = 0;
    device->GetRenderState(D3DRS_CULLMODE, &cull);
    EXPECT_EQ(cull, static_cast<std::uint32_t>(D3DCULL_CCW)) << "states return to their defaults";
    VertexBuffer* stream = nullptr;
    std::uint32_t offset = 1;
    std::uint32_t stride = 1;
    // The buffer bound before the reset must be gone from stream 0, so no reference comes back
    // here and none needs releasing.
    ASSERT_EQ(device->GetStreamSource(0, &stream, &offset, &stride), D3D_OK);
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(device->Reset(&resized), D3DERR_INVALIDCALL) << "the back buffer is held";
    // Has to go before the window-sized reset further down, which would otherwise be refused like
    // the one just above.
    backBuffer.reset();
    EXPECT_EQ(managed->GetLevelCount(), 1u) << "managed resources survive";

    // Zero sizes of a windowed device take the window's client size.
    D3DPRESENT_PARAMETERS windowSized = parameters;
    windowSized.BackBufferWidth = 0;
    windowSized.BackBufferHeight = 0;
    window->resize(40, 30);
    // Reset writes the sizes it settled on back into the caller's structure, which is how the
    // zeros turn into 40 and 30.
    ASSERT_EQ(device->Reset(&windowSized), D3D_OK);
    EXPECT_EQ(windowSized.BackBufferWidth, 40u);
    EXPECT_EQ(windowSized.BackBufferHeight, 30u);
}

TEST_F(GlDeviceTest, DynamicBufferLocksDiscardAndNoOverwriteKeepWhatADrawUses) {
    Ref<VertexBuffer> buffer;
    // Room for two quads of six vertices each: the left one takes vertices 0 to 5, the right one 6
    // to 11.
    ASSERT_EQ(device->CreateVertexBuffer(12 * sizeof(ScreenVertex),
                                         D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                                         buffer.put()),
              D3D_OK);
    ScreenVertex left[6];
    ScreenVertex right[6];
    quad(left, 0, 0, 32, 64, 0.5f, D3DCOLOR_XRGB(255, 0, 0));
    quad(right, 32, 0, 64, 64, 0.5f, D3DCOLOR_XRGB(0, 255, 0));
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    // Both quads lie at depth 0.5 and only the colour target was cleared, so depth testing is
    // turned off to keep old depth values from deciding the result.
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetFVF(gltest::SCREEN_FVF);
    device->SetStreamSource(0, buffer.get(), 0, sizeof(ScreenVertex));
    void* data = nullptr;
    // Discard tells the device that the old contents are no longer needed, so the whole buffer may
    // be replaced.
    ASSERT_EQ(buffer->Lock(0, sizeof left, &data, D3DLOCK_DISCARD), D3D_OK);
    void* again = nullptr;
    EXPECT_EQ(buffer->Lock(0, 0, &again, 0), D3DERR_INVALIDCALL) << "already locked";
    std::memcpy(data, left, sizeof left);
    ASSERT_EQ(buffer->Unlock(), D3D_OK);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    // No-overwrite promises to leave alone the vertices the first draw uses. The lock keeps that
    // promise by starting right after the six left vertices; offset and size are in bytes.
    ASSERT_EQ(buffer->Lock(sizeof left, sizeof right, &data, D3DLOCK_NOOVERWRITE), D3D_OK);
    std::memcpy(data, right, sizeof right);
    ASSERT_EQ(buffer->Unlock(), D3D_OK);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 6, 2), D3D_OK);
    // Two triangles from vertex 8 need vertices 8 to 13, but the last one in the buffer is 11.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 8, 2), D3DERR_INVALIDCALL)
        << "vertices past the buffer's end";
    // The offset equals the buffer's size, so not a single byte is left to lock.
    EXPECT_EQ(buffer->Lock(12 * sizeof(ScreenVertex), 4, &data, 0), D3DERR_INVALIDCALL);
    device->SetStreamSource(0, nullptr, 0, 0);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const Image image = present("dynamic_buffer");
    // The mask drops the top byte and compares colour only. Column 16 falls in the left quad (0 to
    // 32) and column 48 in the right one (32 to 64), so a second lock that lost the first quad's
    // data would show here.
    EXPECT_EQ(image.pixel(16, 32) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(48, 32) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(GlDeviceTest, RenderTargetDataReadsBackTopRowFirst) {
    Ref<Surface> target;
    ASSERT_EQ(device->CreateRenderTarget(4, 4, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, false,
                                         target.put()),
              D3D_OK);
    Ref<Surface> copy;
    ASSERT_EQ(
        device->CreateOffscreenPlainSurface(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, copy.put()),
        D3D_OK);
    ASSERT_EQ(device->SetRenderTarget(0, target.get()), D3D_OK);
    // Taking the depth surface away is also what makes the depth clear near the end of the test
    // fail.
    ASSERT_EQ(device->SetDepthStencilSurface(nullptr), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_ARGB(255, 0, 0, 255), 1.0f, 0),
              D3D_OK);
    // Right and bottom are exclusive, so this covers row 0 across all four columns.
    const D3DRECT topRow{0, 0, 4, 1};
    ASSERT_EQ(device->Clear(1, &topRow, D3DCLEAR_TARGET, D3DCOLOR_ARGB(128, 255, 0, 0), 1.0f, 0),
              D3D_OK);
    // Source and destination agree in size and format; the data moves from the render target into
    // system memory, where it can be locked.
    ASSERT_EQ(device->GetRenderTargetData(target.get(), copy.get()), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    const auto* rows = static_cast<const std::uint8_t*>(locked.pBits);
    // OpenGL counts rows from the bottom, so an unflipped copy would have blue here and the red
    // row last. The alpha of 128 must also come back unchanged.
    EXPECT_EQ(*reinterpret_cast<const std::uint32_t*>(rows), D3DCOLOR_ARGB(128, 255, 0, 0));
    // Rows are Pitch bytes apart, which need not equal width times pixel size, so the second row
    // is reached through the pitch.
    EXPECT_EQ(*reinterpret_cast<const std::uint32_t*>(rows + locked.Pitch),
              D3DCOLOR_ARGB(255, 0, 0, 255));
    ASSERT_EQ(copy->UnlockRect(), D3D_OK);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_INVALIDCALL)
        << "no depth buffer to clear";

    Ref<Surface> backBuffer;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, backBuffer.put()), D3D_OK);
    // The target is unbound first, so the refused lock below comes from its having been created as
    // not lockable, not from its being in use.
    ASSERT_EQ(device->SetRenderTarget(0, backBuffer.get()), D3D_OK);
    D3DLOCKED_RECT unlockable;
    EXPECT_EQ(target->LockRect(&unlockable, nullptr, 0), D3DERR_INVALIDCALL);
}

TEST_F(GlDeviceTest, ProgramsReportCompileErrorsAndCheckUniformSizes) {
    Ref<Program> program;
    std::string log;
    // The vertex shader calls a function that is never declared, while the fragment shader is
    // valid. The log therefore has to name the vertex stage, and the handle has to stay empty.
    EXPECT_EQ(device->CreateProgram("#version 330 core\nvoid main() { undefined(); }\n",
                                    "#version 330 core\nout vec4 c; void main() { c = vec4(1); }\n",
                                    program.put(), &log),
              E_FAIL);
    EXPECT_FALSE(program);
    EXPECT_NE(log.find("vertex"), std::string::npos) << log;

    // Gives the checks below three kinds of uniform: an array of two vec4 (8 floats), a mat4 (16
    // floats) and a sampler.
    ASSERT_EQ(device->CreateProgram(
                  "#version 330 core\nlayout(location = 0) in vec3 p;\nuniform vec4 tint[2];\n"
                  "uniform mat4 m;\nvoid main() { gl_Position = vec4(p, 1) * m + tint[1]; }\n",
                  "#version 330 core\nuniform sampler2D tBase;\nout vec4 c;\n"
                  "void main() { c = texture(tBase, vec2(0)); }\n",
                  program.put(), &log),
              D3D_OK)
        << log;
    const float values[8] = {};
    EXPECT_EQ(program->SetFloatsByName("tint", values, 8), D3D_OK);
    // One element remains from index 1, so 4 floats fit and 8 would run past the array.
    EXPECT_EQ(program->SetFloatsByName("tint[1]", values, 4), D3D_OK);
    EXPECT_EQ(program->SetFloatsByName("tint[1]", values, 8), D3DERR_INVALIDCALL) << "past the end";
    EXPECT_EQ(program->SetFloatsByName("tint", values, 3), D3DERR_INVALIDCALL) << "not whole";
    // A matrix takes 16 floats; 4 would fill only a quarter of it.
    EXPECT_EQ(program->SetFloatsByName("m", values, 4), D3DERR_INVALIDCALL);
    EXPECT_EQ(program->SetFloatsByName("unknown", values, 4), D3D_OK) << "ignored, as location -1";
    const std::int32_t unit = 3;
    // A sampler is set with the integer number of its texture unit, so the float setter further
    // down is refused even with a count of 1.
    EXPECT_EQ(program->SetIntsByName("tBase", &unit, 1), D3D_OK);
    EXPECT_EQ(program->SetFloatsByName("tBase", values, 1), D3DERR_INVALIDCALL);
    EXPECT_GE(device->GetShadingLanguageVersion(), 330u);
}

TEST_F(GlDeviceTest, CallsOutOfOrderOrWithForeignObjectsFail) {
    // Scenes must be paired: an end without a begin fails, and so does a second begin before the
    // end.
    EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL)
        << "no vertex layout or stream";
    ASSERT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL)
        << "outside a scene";

    // An object of another device is refused.
    auto otherWindow = gpu::gl::OffscreenWindow::create(8, 8);
    ASSERT_TRUE(otherWindow);
    D3DPRESENT_PARAMETERS otherParameters;
    Ref<Device> other;
    ASSERT_EQ(system->CreateDevice(0, D3DDEVTYPE_HAL, otherWindow.get(),
                                   D3DCREATE_SOFTWARE_VERTEXPROCESSING, &otherParameters,
                                   other.put()),
              D3D_OK);
    Ref<Texture> foreign;
    // The texture is valid and matches an accepted format, so its owner is the only ground for
    // SetTexture to refuse it.
    ASSERT_EQ(other->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, foreign.put()),
              D3D_OK);
    EXPECT_EQ(device->SetTexture(0, foreign.get()), D3DERR_INVALIDCALL);
    // The texture holds a reference to its device, so it goes first; only then can the other
    // device's count drop to 0.
    foreign.reset();
    EXPECT_EQ(other.reset(), 0u);

    EXPECT_EQ(
        system->CreateDevice(0, D3DDEVTYPE_HAL, window.get(), 0, &otherParameters, other.put()),
        D3DERR_INVALIDCALL)
        << "no vertex processing named";
    Ref<Texture> texture;
    // A 4x4 texture has three levels, 4, 2 and 1 pixels wide, and four are asked for.
    EXPECT_EQ(device->CreateTexture(4, 4, 4, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.put()),
              D3DERR_INVALIDCALL)
        << "more levels than the chain has";
    // Dynamic usage and the managed pool exclude each other.
    EXPECT_EQ(device->CreateTexture(4, 4, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                    texture.put()),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, texture.put()),
              D3DERR_INVALIDCALL);
    Ref<Texture> renderTexture;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8,
                                    D3DPOOL_DEFAULT, renderTexture.put()),
              D3D_OK);
    D3DLOCKED_RECT locked;
    // Level 0 exists and no rectangle is given, so the lock fails because a render target texture
    // in the default pool cannot be mapped.
    EXPECT_EQ(renderTexture->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
}

// A multisampled back buffer is resolved when presented; untransformed vertices of the
// fixed-function path are clip-space positions.
TEST_F(GlDeviceTest, MultisampledBackBufferPresentsResolvedPixels) {
    std::uint32_t qualities = 0;
    // Support for four samples depends on the OpenGL implementation, so a lack of it skips the
    // test instead of failing it.
    if (system->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, true,
                                           D3DMULTISAMPLE_4_SAMPLES, &qualities) != D3D_OK)
        GTEST_SKIP() << "the GL implementation has no 4-sample buffers";
    D3DPRESENT_PARAMETERS multisampled = parameters;
    multisampled.MultiSampleType = D3DMULTISAMPLE_4_SAMPLES;
    ASSERT_EQ(device->Reset(&multisampled), D3D_OK);
    Ref<Surface> backBuffer;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, backBuffer.put()), D3D_OK);
    D3DSURFACE_DESC desc;
    backBuffer->GetDesc(&desc);
    EXPECT_EQ(desc.MultiSampleType, D3DMULTISAMPLE_4_SAMPLES);
    backBuffer.reset();

    // The member order must match D3DFVF_XYZ | D3DFVF_DIFFUSE: three position floats, then the
    // colour, 16 bytes in all.
    struct ClipVertex {
        float x, y, z;
        D3DCOLOR color;
    };
    // Clip space has y pointing up, so these corners are top left, top right and bottom left. That
    // order is clockwise on screen, which the default D3DCULL_CCW keeps, and depth 0.5 passes
    // against the cleared 1.0.
    const ClipVertex triangle[3] = {
        {-1, 1, 0.5f, 0xFFFF0000u}, {1, 1, 0.5f, 0xFFFF0000u}, {-1, -1, 0.5f, 0xFFFF0000u}};
    Ref<VertexBuffer> buffer;
    ASSERT_EQ(device->CreateVertexBuffer(sizeof triangle, 0, D3DFVF_XYZ | D3DFVF_DIFFUSE,
                                         D3DPOOL_MANAGED, buffer.put()),
              D3D_OK);
    void* data = nullptr;
    // Offset and size of 0 lock the whole buffer.
    ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, triangle, sizeof triangle);
    buffer->Unlock();
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER,
                            D3DCOLOR_XRGB(0, 0, 255), 1.0f, 0),
              D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    // The buffer carries its layout: no FVF or declaration is set.
    ASSERT_EQ(device->SetStreamSource(0, buffer.get(), 0, sizeof(ClipVertex)), D3D_OK);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    device->SetStreamSource(0, nullptr, 0, 0);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const Image image = present("multisample");
    // Both samples lie well away from the diagonal edge, where resolving would mix red with blue,
    // so exact colours can be expected.
    EXPECT_EQ(image.pixel(8, 8) & 0xFFFFFF, 0xFF0000u) << "the upper-left half";
    EXPECT_EQ(image.pixel(56, 56) & 0xFFFFFF, 0x0000FFu);
}

// The device cursor shows over the presented picture with its hot spot at the position.
TEST_F(GlDeviceTest, ShownCursorIsDrawnOverThePresentedPicture) {
    Ref<Surface> image;
    ASSERT_EQ(
        device->CreateOffscreenPlainSurface(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_SCRATCH, image.put()),
        D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(image->LockRect(&locked, nullptr, 0), D3D_OK);
    // Builds an opaque red top row over three rows of fully transparent white. If alpha were
    // ignored, those rows would show up white over the blue background.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked.pBits) +
                                             y * locked.Pitch)[x] =
                y == 0 ? D3DCOLOR_ARGB(255, 255, 0, 0) : D3DCOLOR_ARGB(0, 255, 255, 255);
    image->UnlockRect();
    // The image is 4 pixels wide, so valid hot spot columns run from 0 to 3.
    EXPECT_EQ(device->SetCursorProperties(4, 0, image.get()), D3DERR_INVALIDCALL)
        << "the hot spot lies outside";
    ASSERT_EQ(device->SetCursorProperties(1, 0, image.get()), D3D_OK);
    // With the hot spot at column 1, position 20 puts the image's left edge at 19. The red row
    // then covers columns 19 to 22 of row 10, and column 23 is background again.
    device->SetCursorPosition(20, 10, 0);
    // ShowCursor returns the previous visibility: false here, and true when the cursor is hidden
    // further down.
    EXPECT_FALSE(device->ShowCursor(true));
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 255), 1.0f, 0),
              D3D_OK);
    const Image shown = present("cursor");
    EXPECT_EQ(shown.pixel(19, 10) & 0xFFFFFF, 0xFF0000u) << "the red top row from the hot spot";
    EXPECT_EQ(shown.pixel(22, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(23, 10) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shown.pixel(20, 11) & 0xFFFFFF, 0x0000FFu) << "transparent rows";
    EXPECT_TRUE(device->ShowCursor(false));
    // Nothing is cleared or drawn between the two presents, so a cursor painted into the back
    // buffer would still be visible in this image.
    const Image hidden = present("cursor_hidden");
    EXPECT_EQ(hidden.pixel(20, 10) & 0xFFFFFF, 0x0000FFu) << "never part of the back buffer";
}

} // namespace
