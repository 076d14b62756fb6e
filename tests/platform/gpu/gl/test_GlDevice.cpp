/*
 * Draws small scenes through a GL device with Direct3D 9 style calls and checks chosen pixels of
 * the resulting window. Each test gets a device of its own from the fixture, clears the target,
 * draws between BeginScene and EndScene, then calls present once and hands the image to pixelIs.
 * Set-up steps use ASSERT because later calls depend on them, while pixel checks use EXPECT so
 * that one run reports each wrong spot. Render states carry over from one draw to the next within
 * a test. Objects a test creates must be released by its end, since TearDown expects the device's
 * own count to fall to zero.
 */
#include "GlTestDevice.h"

#include "platform/gpu/IndexBuffer.h"
#include "platform/gpu/Program.h"
#include "platform/gpu/StateBlock.h"
#include "platform/gpu/Surface.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/VertexBuffer.h"
#include "platform/gpu/VertexDeclaration.h"
#include "platform/gpu/gl/OffscreenWindow.h"
#include "tests/support/ColorProgram.h"

#include <cstdlib>
#include <cstring>

namespace {

using namespace gpu;
using gltest::GlDeviceTest;
using gltest::ScreenVertex;

constexpr D3DCOLOR RED = D3DCOLOR_XRGB(255, 0, 0);
constexpr D3DCOLOR GREEN = D3DCOLOR_XRGB(0, 255, 0);
constexpr D3DCOLOR BLUE = D3DCOLOR_XRGB(0, 0, 255);
constexpr D3DCOLOR WHITE = D3DCOLOR_XRGB(255, 255, 255);
// Grey is non-zero in all three channels and far from the other colours, so a pixel that a draw
// missed differs from a drawn one by far more than the tolerance of pixelIs.
constexpr D3DCOLOR GREY = D3DCOLOR_XRGB(64, 64, 64);

// Compares colour channels (not alpha, which the window does not keep) within 2 steps.
::testing::AssertionResult pixelIs(const Image& image, int x, int y, D3DCOLOR expected) {
    const D3DCOLOR actual = image.pixel(x, y);
    // Shifts 0, 8 and 16 visit blue, green and red; the loop ends before 24, where alpha sits.
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        // The two steps absorb rounding in blending and colour conversion: 126 against 128 passes,
        // 125 against 128 fails.
        if (std::abs(a - e) > 2)
            return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                                 << std::hex << actual << ", expected " << expected;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GlDeviceTest, ClearFillsTheBackBufferWithTheColour) {
    // A count of 0 with no rectangles clears the whole viewport, which here is the full window.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER,
                            D3DCOLOR_XRGB(32, 96, 160), 1.0f, 0),
              D3D_OK);
    const Image image = present("clear");
    ASSERT_EQ(image.width, SIZE);
    // Opposite corners, (0, 0) and (63, 63), show that the clear reached the full extent in both
    // directions.
    EXPECT_TRUE(pixelIs(image, 0, 0, D3DCOLOR_XRGB(32, 96, 160)));
    EXPECT_TRUE(pixelIs(image, SIZE - 1, SIZE - 1, D3DCOLOR_XRGB(32, 96, 160)));
}

// Positions in clip space, so the translation row of the matrix shows whether the
// program sees the row-vector matrix the engine made.
TEST_F(GlDeviceTest, IndexedTriangleListWithPositionColourDeclarationAndProgram) {
    // Twelve bytes of position followed by a four-byte colour. The offsets in the declaration
    // below and the stride given to SetStreamSource depend on this layout.
    struct Vertex {
        float x, y, z;
        D3DCOLOR color;
    };
    // Clip space has y upwards, so before the transform the quad spans pixels 16 to 32 both ways:
    // x = -0.5 maps to (-0.5 + 1) * 32 = 16 and x = 0 to 32.
    const Vertex vertices[] = {
        {-0.5f, 0.5f, 0.5f, RED},
        {0.0f, 0.5f, 0.5f, RED},
        {-0.5f, 0.0f, 0.5f, RED},
        {0.0f, 0.0f, 0.5f, GREEN},
    };
    // The triangles share the edge between vertices 1 and 2. Only the second one uses the green
    // vertex 3, so the first is red throughout.
    const std::uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    const D3DVERTEXELEMENT9 elements[] = {
        {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
        {0, 12, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
        D3DDECL_END(),
    };
    Ref<VertexBuffer> vb;
    Ref<IndexBuffer> ib;
    Ref<VertexDeclaration> declaration;
    Ref<Program> program;
    ASSERT_EQ(device->CreateVertexBuffer(sizeof vertices, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED,
                                         vb.put()),
              D3D_OK);
    ASSERT_EQ(device->CreateIndexBuffer(sizeof indices, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                        D3DPOOL_MANAGED, ib.put()),
              D3D_OK);
    void* data = nullptr;
    ASSERT_EQ(vb->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, vertices, sizeof vertices);
    ASSERT_EQ(vb->Unlock(), D3D_OK);
    ASSERT_EQ(ib->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, indices, sizeof indices);
    ASSERT_EQ(ib->Unlock(), D3D_OK);
    ASSERT_EQ(device->CreateVertexDeclaration(elements, declaration.put()), D3D_OK);
    // Receives the build messages, which the assertion prints if the program cannot be created.
    std::string log;
    ASSERT_EQ(device->CreateProgram(testsupport::COLOR_VERTEX_SHADER,
                                    testsupport::COLOR_FRAGMENT_SHADER, program.put(), &log),
              D3D_OK)
        << log;
    // Row-vector translation by (+0.5, -0.5): the quad moves from the upper-left quarter
    // of the centre to the lower-right one.
    const float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, -0.5f, 0, 1};
    // The offsets sit in elements 12 and 13, the last row. Read the other way round, they would
    // feed w instead of moving x and y, and the quad would not land where the pixel checks look.
    ASSERT_EQ(program->SetFloatsByName("mTransform", transform, 16), D3D_OK);

    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, GREY, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    // Culling is off so that the winding of the indices cannot decide this test.
    ASSERT_EQ(device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    ASSERT_EQ(device->SetVertexDeclaration(declaration.get()), D3D_OK);
    ASSERT_EQ(device->SetProgram(program.get()), D3D_OK);
    ASSERT_EQ(device->SetStreamSource(0, vb.get(), 0, sizeof(Vertex)), D3D_OK);
    ASSERT_EQ(device->SetIndices(ib.get()), D3D_OK);
    // Base vertex 0, lowest index 0, four vertices in range, first index 0, two triangles: six
    // indices are read.
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    // The buffers and the program come off the device before their local references end with the
    // test body.
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetIndices(nullptr);
    device->SetProgram(nullptr);
    const Image image = present("indexed_triangles");
    // The quad covers x 32..48 and y 32..48; its top-left vertex is red.
    EXPECT_TRUE(pixelIs(image, 33, 33, RED));
    // Inside the quad's untransformed place, 16 to 32, so grey here shows that the translation
    // moved it. The next two points lie just right of and just below its new place.
    EXPECT_TRUE(pixelIs(image, 20, 20, GREY));
    EXPECT_TRUE(pixelIs(image, 52, 40, GREY));
    EXPECT_TRUE(pixelIs(image, 40, 52, GREY));
    // The mask keeps the green channel alone. The pixel centre is 14.5/16 across and down the
    // quad, which gives the green vertex a weight of about 0.81 under linear interpolation.
    EXPECT_NE(image.pixel(46, 46) & 0xFF00, 0u) << "the green corner shades the lower right";
}

// The viewport must bound both Clear and drawing, and one that does not fit the render target must
// be refused.
TEST_F(GlDeviceTest, ViewportLimitsClearAndDrawing) {
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, GREY, 1.0f, 0), D3D_OK);
    const D3DVIEWPORT9 lowerRight{32, 32, 32, 32, 0.0f, 1.0f};
    ASSERT_EQ(device->SetViewport(&lowerRight), D3D_OK);
    // With no rectangles given, this clear reaches only the viewport, so the other three quarters
    // keep the grey from the first clear.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, BLUE, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ScreenVertex square[6];
    // Pre-transformed positions count from the render target's corner, not the viewport's. The
    // viewport cuts this square to 32..48 both ways; taken as relative, it would run from 32 to 80
    // and cover the blue check at (56, 56).
    quad(square, 0, 0, 48, 48, 0.5f, RED); // reaches into the viewport's upper-left quarter only
    // Only the colour target was cleared, so the depth test is turned off to keep the depth
    // buffer's contents out of the result.
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    drawScreen(square, 6);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    // Starting at x = 32 with a width of 64 it would end at 96, beyond the 64-pixel target.
    const D3DVIEWPORT9 tooLarge{32, 32, 64, 32, 0.0f, 1.0f};
    EXPECT_EQ(device->SetViewport(&tooLarge), D3DERR_INVALIDCALL);
    const Image image = present("viewport");
    EXPECT_TRUE(pixelIs(image, 10, 10, GREY)) << "outside the viewport nothing is drawn";
    EXPECT_TRUE(pixelIs(image, 40, 40, RED));
    EXPECT_TRUE(pixelIs(image, 56, 56, BLUE));
    EXPECT_TRUE(pixelIs(image, 10, 56, GREY));
}

// Follows the whole round trip: draw into a texture, go back to the window, then draw the texture
// there. It also checks which state a target switch resets and how references are counted.
TEST_F(GlDeviceTest, RenderTargetSwitchDrawsIntoATextureAndRestoresTheBackBuffer) {
    Ref<Texture> target;
    ASSERT_EQ(device->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                    D3DPOOL_DEFAULT, target.put()),
              D3D_OK);
    Ref<Surface> targetSurface;
    ASSERT_EQ(target->GetSurfaceLevel(0, targetSurface.put()), D3D_OK);
    Ref<Surface> saved;
    // Keeps a reference to the back buffer so that it can be set again later; it is released and
    // checked at the end.
    ASSERT_EQ(device->GetRenderTarget(0, saved.put()), D3D_OK);

    ASSERT_EQ(device->SetRenderTarget(0, targetSurface.get()), D3D_OK);
    D3DVIEWPORT9 viewport;
    ASSERT_EQ(device->GetViewport(&viewport), D3D_OK);
    EXPECT_EQ(viewport.Width, 32u) << "a new render target sets the viewport to all of it";
    // The texture: green, with a red top half (so an upside-down copy would show).
    ASSERT_EQ(device->SetDepthStencilSurface(nullptr), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, GREEN, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ScreenVertex half[6];
    // Covers rows 0 to 16 of the 32, the top half, and leaves the lower half green.
    quad(half, 0, 0, 32, 16, 0.5f, RED);
    drawScreen(half, 6);
    ASSERT_EQ(device->EndScene(), D3D_OK);

    ASSERT_EQ(device->SetRenderTarget(0, saved.get()), D3D_OK);
    Ref<Surface> autoDepth;
    // Going back to the old render target resets the viewport but does not bring back the depth
    // surface removed above, so the rest of the test draws without one.
    ASSERT_EQ(device->GetDepthStencilSurface(autoDepth.put()), D3DERR_NOTFOUND);
    ASSERT_EQ(device->GetViewport(&viewport), D3D_OK);
    EXPECT_EQ(viewport.Width, static_cast<std::uint32_t>(SIZE));
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, GREY, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(device->SetTexture(0, target.get()), D3D_OK);
    ScreenVertex textured[6];
    // The 32 x 32 texture lands on 32 x 32 pixels. Its red half falls on rows 16 to 32 and its
    // green half on 32 to 48, so y = 20 and y = 44 read opposite halves. White vertices leave the
    // texture's colours unchanged when modulated.
    quad(textured, 16, 16, 48, 48, 0.5f, WHITE);
    drawScreen(textured, 6);
    ASSERT_EQ(device->SetTexture(0, nullptr), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const Image image = present("render_target");
    EXPECT_TRUE(pixelIs(image, 32, 20, RED));
    EXPECT_TRUE(pixelIs(image, 32, 44, GREEN));
    EXPECT_TRUE(pixelIs(image, 4, 4, GREY));

    // The level surface is let go before its texture, so no handle from this test remains when the
    // texture's count is expected to reach zero.
    targetSurface.reset();
    // The back buffer is still the current render target here, so a result of zero means that the
    // device's own hold on it is not part of the count.
    EXPECT_EQ(saved.reset(), 0u) << "the caller's reference was the only counted one";
    EXPECT_EQ(target.reset(), 0u);
}

// Depth must work with a surface the test makes and binds itself. The depth test is never switched
// on here, so the first two draws rely on the device starting with it enabled.
TEST_F(GlDeviceTest, DepthTestWithACreatedDepthStencilSurface) {
    Ref<Surface> depth;
    ASSERT_EQ(device->CreateDepthStencilSurface(SIZE, SIZE, D3DFMT_D24X8, D3DMULTISAMPLE_NONE, 0,
                                                false, depth.put()),
              D3D_OK);
    ASSERT_EQ(device->SetDepthStencilSurface(depth.get()), D3D_OK);
    // The new surface needs its own clear to 1.0, the farthest depth, so that the first quad
    // passes everywhere.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, GREY, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ScreenVertex nearQuad[6];
    ScreenVertex farQuad[6];
    // The quads overlap at x 24 to 40. The near one is drawn first, so draw order alone would
    // leave blue there, and red at x = 32 proves that 0.8 lost against the stored 0.2.
    quad(nearQuad, 0, 0, 40, 64, 0.2f, RED);
    quad(farQuad, 24, 0, 64, 64, 0.8f, BLUE);
    drawScreen(nearQuad, 6);
    drawScreen(farQuad, 6);
    // With the test off a far quad covers anything.
    ASSERT_EQ(device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE), D3D_OK);
    ScreenVertex strip[6];
    // At 0.9 the strip lies behind both quads, so green at the bottom can only come from the
    // disabled test.
    quad(strip, 0, 48, 64, 64, 0.9f, GREEN);
    drawScreen(strip, 6);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const Image image = present("depth");
    EXPECT_TRUE(pixelIs(image, 10, 10, RED));
    EXPECT_TRUE(pixelIs(image, 32, 10, RED)) << "the far quad is hidden where the near one is";
    EXPECT_TRUE(pixelIs(image, 50, 10, BLUE));
    EXPECT_TRUE(pixelIs(image, 32, 56, GREEN));
    // Takes the surface off the device while the local reference still holds it.
    ASSERT_EQ(device->SetDepthStencilSurface(nullptr), D3D_OK);
}

// Left: a triangle clockwise on screen; right: a counter-clockwise one. One row per mode.
TEST_F(GlDeviceTest, CullModesCullTheWindingTheyName) {
    struct Case {
        std::uint32_t mode;
        bool clockwiseShown;
        bool counterClockwiseShown;
    };
    // A D3D cull mode names the winding that is removed, so D3DCULL_CW hides the clockwise
    // triangle and keeps the other.
    const Case cases[] = {
        {D3DCULL_NONE, true, true},
        {D3DCULL_CW, false, true},
        {D3DCULL_CCW, true, false},
    };
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, GREY, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    for (int row = 0; row < 3; ++row) {
        // Rows begin at y = 2, 22 and 42 and are 16 high, which leaves 4 grey pixels between them.
        const float top = row * 20.0f + 2.0f;
        const float bottom = top + 16.0f;
        // With y pointing down, top-left, top-right, bottom-left runs clockwise. The right
        // triangle lists its bottom corner second, which reverses the order.
        const ScreenVertex triangles[6] = {
            {4, top, 0.5f, 1, RED, 0, 0},      {28, top, 0.5f, 1, RED, 0, 0},
            {4, bottom, 0.5f, 1, RED, 0, 0},   {36, top, 0.5f, 1, BLUE, 0, 0},
            {36, bottom, 0.5f, 1, BLUE, 0, 0}, {60, top, 0.5f, 1, BLUE, 0, 0},
        };
        ASSERT_EQ(device->SetRenderState(D3DRS_CULLMODE, cases[row].mode), D3D_OK);
        drawScreen(triangles, 6);
    }
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const Image image = present("cull_modes");
    for (int row = 0; row < 3; ++row) {
        // Four pixels below the row's top. Both sample points are also four pixels in from their
        // triangle's left edge, near the right angle and well clear of the slanted side.
        const int y = row * 20 + 6;
        EXPECT_TRUE(pixelIs(image, 8, y, cases[row].clockwiseShown ? RED : GREY)) << "row " << row;
        EXPECT_TRUE(pixelIs(image, 40, y, cases[row].counterClockwiseShown ? BLUE : GREY))
            << "row " << row;
    }
}

// Blends over the left half only, so the right half shows the untouched destination.
TEST_F(GlDeviceTest, AlphaBlendingMixesSourceAndDestination) {
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, BLUE, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    ScreenVertex quadVertices[6];
    // Alpha 128 weighs the source by 128/255 and the blue background by 127/255, hence red 128 and
    // blue 127 in the check below.
    quad(quadVertices, 0, 0, 32, 64, 0.5f, D3DCOLOR_ARGB(128, 255, 0, 0));
    drawScreen(quadVertices, 6);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const Image image = present("alpha_blend");
    EXPECT_TRUE(pixelIs(image, 16, 32, D3DCOLOR_XRGB(128, 0, 127)));
    EXPECT_TRUE(pixelIs(image, 48, 32, BLUE));
}

// Covers a recorded block, which holds just the states named while recording, and then a block of
// the whole device state.
TEST_F(GlDeviceTest, StateBlockCaptureAndApplyRestoreChangedStates) {
    // Recorded like the text font does: the states are saved, not applied.
    ASSERT_EQ(device->BeginStateBlock(), D3D_OK);
    // While recording, these calls choose which states belong to the block; the device keeps its
    // own values, as the read-back below confirms.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    Ref<StateBlock> saved;
    ASSERT_EQ(device->EndStateBlock(saved.put()), D3D_OK);
    std::uint32_t value = 0;
    device->GetRenderState(D3DRS_ALPHABLENDENABLE, &value);
    EXPECT_EQ(value, 0u) << "recording does not apply";

    ASSERT_EQ(saved->Capture(), D3D_OK); // takes the device's values: blending off, cull CCW
    // Four states change, but the block covers only blending and cull mode. Apply must undo those
    // two and leave the source blend factor and the depth test as set here.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    ASSERT_EQ(saved->Apply(), D3D_OK);
    device->GetRenderState(D3DRS_ALPHABLENDENABLE, &value);
    EXPECT_EQ(value, 0u);
    device->GetRenderState(D3DRS_CULLMODE, &value);
    EXPECT_EQ(value, static_cast<std::uint32_t>(D3DCULL_CCW));
    device->GetRenderState(D3DRS_SRCBLEND, &value);
    EXPECT_EQ(value, static_cast<std::uint32_t>(D3DBLEND_ZERO)) << "states outside the block stay";

    // A whole-device block restores everything, including what drawing shows.
    Ref<StateBlock> all;
    // Takes the state as it is now, including the source factor of zero and the disabled depth
    // test left from above.
    ASSERT_EQ(device->CreateStateBlock(D3DSBT_ALL, all.put()), D3D_OK);
    // With either change still in force the red quad could not appear: a blue-only mask drops its
    // red channel, and blending with a source factor of zero drops its colour altogether.
    device->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_BLUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    ASSERT_EQ(all->Apply(), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, GREY, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ScreenVertex quadVertices[6];
    quad(quadVertices, 0, 0, 64, 64, 0.5f, RED); // clockwise: shown under cull CCW
    drawScreen(quadVertices, 6);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const Image image = present("state_block");
    EXPECT_TRUE(pixelIs(image, 32, 32, RED)) << "colour writes and blending were restored";
}

// The text font's path: an A4R4G4B4 texture, modulated by the vertex colour, alpha
// test and blending, pre-transformed vertices, point filtering.
TEST_F(GlDeviceTest, FixedFunctionDrawsATexturedTintedQuadFromPretransformedVertices) {
    Ref<Texture> texture;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, texture.put()),
              D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    auto* row0 = static_cast<std::uint16_t*>(locked.pBits);
    // Pitch is the distance between rows in bytes and may exceed the two texels' four bytes, so
    // the step is taken on a byte pointer before casting back.
    auto* row1 =
        reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(locked.pBits) + locked.Pitch);
    // Each texel is four 4-bit channels with alpha in the top digit, then red, green and blue:
    // 0x8FFF has alpha 8 of 15.
    row0[0] = 0xFFFF; // white, opaque
    row0[1] = 0xF0F0; // green, opaque
    row1[0] = 0x0FFF; // white, transparent: removed by the alpha test
    row1[1] = 0x8FFF; // white, half transparent: blended
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);

    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, BLUE, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(device->SetTexture(0, texture.get()), D3D_OK);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Passes alpha of at least 8 out of 255. The transparent texel's 0 fails, while the
    // half-transparent one's 8/15, or 136, passes and goes on to blending.
    device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    device->SetRenderState(D3DRS_ALPHAREF, 8);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    // Both stages multiply texture by vertex colour. The vertices are opaque yellow, so blue is
    // removed from each texel and its alpha stays as it was.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    // Point sampling keeps the four texels as flat blocks of 32 x 32 pixels; linear filtering
    // would mix them and spoil the exact colours checked at the block edges.
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    ScreenVertex quadVertices[6];
    // The customary half-pixel shift puts texel edges on pixel edges.
    quad(quadVertices, -0.5f, -0.5f, 63.5f, 63.5f, 0.5f, D3DCOLOR_ARGB(255, 255, 255, 0));
    drawScreen(quadVertices, 6);
    device->SetTexture(0, nullptr);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const Image image = present("fixed_function");
    EXPECT_TRUE(pixelIs(image, 0, 0, D3DCOLOR_XRGB(255, 255, 0))) << "white tinted yellow";
    // The last pixel of the first texel's block; x = 32 in the next check is the first pixel of
    // its neighbour, so the two pin down the texel edge.
    EXPECT_TRUE(pixelIs(image, 31, 31, D3DCOLOR_XRGB(255, 255, 0)));
    EXPECT_TRUE(pixelIs(image, 32, 0, GREEN)) << "green times yellow";
    EXPECT_TRUE(pixelIs(image, 0, 32, BLUE)) << "alpha test removed it";
    // Red and green are 255 * 8/15 = 136, and the blue background keeps 255 * 7/15 = 119.
    EXPECT_TRUE(pixelIs(image, 48, 48, D3DCOLOR_XRGB(136, 136, 119))) << "8/15 yellow over blue";
}

// The device sets the vertex input up again only when what a draw reads changed: a buffer
// deleted and its GL name given to the next one, a buffer unbound and bound again at another
// offset, and a buffer bound again as it was must each draw their own vertices.
TEST_F(GlDeviceTest, EachDrawReadsTheStreamItIsGivenAfterUnbindsDeletesAndRebinds) {
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, GREY, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ScreenVertex left[6];
    ScreenVertex right[6];
    // The four quads of this test fill one quarter of the window each, so a draw that read the
    // wrong vertices leaves its own quarter grey or wrongly coloured.
    quad(left, 0, 0, 32, 32, 0.5f, RED);
    quad(right, 32, 0, 64, 32, 0.5f, GREEN);
    // Each through a buffer of its own, released after the draw.
    drawScreen(left, 6);
    // drawScreen drops its buffer on return, and both calls use the same format, stride and
    // offset. A reused buffer name would therefore make the second draw look unchanged if names
    // alone were compared.
    drawScreen(right, 6);

    // One buffer holding two quads, drawn from its second half, then from the first.
    ScreenVertex both[12];
    quad(both, 0, 32, 32, 64, 0.5f, BLUE);
    quad(both + 6, 32, 32, 64, 64, 0.5f, WHITE);
    Ref<VertexBuffer> buffer;
    ASSERT_EQ(device->CreateVertexBuffer(sizeof both, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED,
                                         buffer.put()),
              D3D_OK);
    void* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, both, sizeof both);
    ASSERT_EQ(buffer->Unlock(), D3D_OK);
    ASSERT_EQ(device->SetFVF(gltest::SCREEN_FVF), D3D_OK);
    // A ScreenVertex is 28 bytes, so the second quad starts at byte 168.
    const std::uint32_t half = 6 * sizeof(ScreenVertex);
    // The draw starts at vertex 0 counted from this offset, so it reads the white quad; binding at
    // offset 0 afterwards reads the blue one.
    ASSERT_EQ(device->SetStreamSource(0, buffer.get(), half, sizeof(ScreenVertex)), D3D_OK);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    ASSERT_EQ(device->SetStreamSource(0, nullptr, 0, 0), D3D_OK);
    ASSERT_EQ(device->SetStreamSource(0, buffer.get(), 0, sizeof(ScreenVertex)), D3D_OK);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    // Bound again as it was: a draw past its end is still refused.
    ASSERT_EQ(device->SetStreamSource(0, nullptr, 0, 0), D3D_OK);
    ASSERT_EQ(device->SetStreamSource(0, buffer.get(), half, sizeof(ScreenVertex)), D3D_OK);
    // Four triangles need 12 vertices, but only 6 remain after the offset. The limit has to count
    // from the bound offset, since the whole buffer does hold 12.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 4), D3DERR_INVALIDCALL);
    ASSERT_EQ(device->SetStreamSource(0, nullptr, 0, 0), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);

    const Image image = present("stream_rebinds");
    EXPECT_TRUE(pixelIs(image, 16, 16, RED));
    EXPECT_TRUE(pixelIs(image, 48, 16, GREEN));
    EXPECT_TRUE(pixelIs(image, 16, 48, BLUE));
    EXPECT_TRUE(pixelIs(image, 48, 48, WHITE));
}

// Another window's context made current between calls (here by reading its pixels), in a
// scene or between scenes, does not take the device's calls: the device makes its own context
// current again.
TEST_F(GlDeviceTest, DrawsIntoItsOwnWindowAfterAnotherContextWasMadeCurrent) {
    // The small size tells the windows apart: a width of 8 shows that the read came from this one.
    auto otherWindow = gpu::gl::OffscreenWindow::create(8, 8);
    ASSERT_TRUE(otherWindow);
    ScreenVertex left[6];
    ScreenVertex right[6];
    quad(left, 0, 0, 32, 64, 0.5f, RED);
    quad(right, 32, 0, 64, 64, 0.5f, GREEN);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, GREY, 1.0f, 0), D3D_OK);
    // Switches context between the clear and the scene; the second read does so between two draws
    // of the same scene. The left quad tests the first case and the right quad the second.
    ASSERT_EQ(otherWindow->readPixels().width, 8);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    drawScreen(left, 6);
    ASSERT_EQ(otherWindow->readPixels().width, 8);
    drawScreen(right, 6);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const Image image = present("other_context");
    // A draw that had gone to the other context would leave its half of this window grey.
    EXPECT_TRUE(pixelIs(image, 16, 32, RED));
    EXPECT_TRUE(pixelIs(image, 48, 32, GREEN));
}

} // namespace
