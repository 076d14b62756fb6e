/*
 * Tests how TextFont makes its glyph texture, turns text into quads and follows the life of the
 * device, using a recording device. The fixture renders a string and then reads the draw calls
 * from the machine's log and the vertices from the bytes of the recorded vertex buffer. A font
 * must pass through onDeviceCreated() and onDeviceRestored() before it can draw. Expected
 * positions come from other rendered text or from the font's own spacing, so exact glyph sizes
 * need not be written down.
 */
#include "engine/font/TextFont.h"

#include "engine/console/Console.h"
#include "engine/font/ScreenTextRenderer.h"
#include "platform/gpu/Device.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/recording/RecordingBuffer.h"
#include "tests/engine/catalog/RecordingMachine.h"
#include "tests/engine/framework/FakeWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace gpu;
using testing::ElementsAre;
using trelis::TextFont;

namespace {

// Must match the font's vertices byte for byte, since lastBatch() copies raw memory into it. Seven
// fields of 4 bytes make 28, the stride given to SetStreamSource.
struct Vertex {
    float x, y, z, rhw;
    std::uint32_t color;
    float u, v;
};

class TextFontTest : public ::testing::Test {
protected:
    TextFontTest() : window(800, 600) {}
    // The fonts give up their device objects first, then the device goes, then the system that
    // created it.
    ~TextFontTest() override {
        for (const auto& font : fonts) {
            font->onDeviceInvalidated();
            font->onDeviceDeleted();
        }
        if (device)
            device->Release();
        if (system)
            system->Release();
    }

    void makeDevice() {
        system = machine.makeSystem();
        D3DPRESENT_PARAMETERS parameters;
        parameters.hDeviceWindow = &window;
        ASSERT_EQ(system->CreateDevice(0, D3DDEVTYPE_HAL, &window,
                                       D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device),
                  S_OK);
    }

    // An "Arial" font made, created and restored on the device; the fixture
    // passes the device's end on to it.
    TextFont& ready(std::uint32_t size, std::uint32_t flags) {
        TextFont& font = kept(size, flags);
        EXPECT_EQ(font.onDeviceCreated(device), S_OK);
        EXPECT_EQ(font.onDeviceRestored(), S_OK);
        return font;
    }
    // Only constructs the font, for tests that take the device steps themselves. The vector holds
    // pointers, so earlier references stay valid when it grows.
    TextFont& kept(std::uint32_t size, std::uint32_t flags) {
        fonts.push_back(std::make_unique<TextFont>("Arial", size, flags));
        return *fonts.back();
    }

    // The triangle counts of the draws since the log was last cleared.
    std::vector<std::string> draws() { return machine.log().texts("DrawPrimitive"); }

    // The vertices of the last batch drawn.
    std::vector<Vertex> lastBatch() {
        // The last DrawPrimitive gives the size: 4 triangles mean 12 vertices, copied from the
        // start of the first vertex buffer found. A test should therefore keep just one restored
        // font. The result is empty if nothing was drawn.
        const auto calls = machine.log().callsNamed("DrawPrimitive");
        if (calls.empty())
            return {};
        const std::size_t count = std::stoul(calls.back().arguments.at(2)) * 3;
        for (auto* object : machine.objects().objects())
            if (auto* buffer = dynamic_cast<gpu::recording::RecordingVertexBuffer*>(object)) {
                std::vector<Vertex> vertices(count);
                std::memcpy(vertices.data(), buffer->store().bytes().data(),
                            count * sizeof(Vertex));
                return vertices;
            }
        return {};
    }

    // Clears the log first, so draws() and lastBatch() see this call alone. The position (10, 20)
    // and the colour are what the tests below expect to find in the vertices.
    std::vector<Vertex> render(TextFont& font, const char* text, std::uint32_t flags = 0) {
        machine.log().clear();
        EXPECT_EQ(font.renderText(10.0f, 20.0f, 0xFF336699u, text, flags), S_OK);
        return lastBatch();
    }

    RecordingMachine machine;
    FakeWindow window;
    System* system = nullptr;
    Device* device = nullptr;
    std::vector<std::unique_ptr<TextFont>> fonts;
};

struct SizeCase {
    std::uint32_t points;
    std::uint32_t maxTexture;
    std::uint32_t expectedSize;
    float expectedScale;
};

class TextFontTextureSize : public TextFontTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TextFontTextureSize, FollowsThePointSizeAndTheDeviceMaximum) {
    // Only the width limit is lowered, and the height is expected to follow because the texture is
    // square. This has to happen before the device is made.
    for (auto& type : machine.catalog.adapters[0].deviceTypes)
        type.caps.MaxTextureWidth = GetParam().maxTexture;
    makeDevice();
    TextFont& font = ready(GetParam().points, TextFont::kBold);
    EXPECT_EQ(font.textureWidth(), GetParam().expectedSize);
    EXPECT_EQ(font.textureHeight(), GetParam().expectedSize);
    EXPECT_FLOAT_EQ(font.textureScale(), GetParam().expectedScale);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(font.texture()->GetLevelDesc(0, &desc), S_OK);
    EXPECT_EQ(desc.Width, GetParam().expectedSize);
    EXPECT_EQ(desc.Format, D3DFMT_A4R4G4B4);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    EXPECT_EQ(font.texture()->GetLevelCount(), 1u);
}

// The pair 15 and 16 sits on either side of a step from 256 to 512. At 61 points the font wants
// 2048; a maximum of 1024 halves that and gives the scale 1024 / 2048 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TextFontTextureSize,
    ::testing::Values(SizeCase{10, 4096, 256, 1.0f}, SizeCase{15, 4096, 256, 1.0f},
                      SizeCase{16, 4096, 512, 1.0f}, SizeCase{31, 4096, 1024, 1.0f},
                      SizeCase{61, 4096, 2048, 1.0f}, SizeCase{61, 1024, 1024, 0.5f}));

} // namespace

TEST_F(TextFontTest, GlyphTextureHoldsWhiteWithFourBitAlpha) {
    makeDevice();
    TextFont& font = ready(10, TextFont::kBold);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(font.texture()->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), S_OK);
    int opaque = 0;
    int partial = 0;
    bool wellFormed = true;
    for (std::uint32_t row = 0; row < 256; ++row) {
        // Rows are Pitch bytes apart, which may be more than the 512 bytes of texels in a row, so
        // the step is made in bytes.
        const auto* texels = reinterpret_cast<const std::uint16_t*>(
            static_cast<const char*>(locked.pBits) + row * locked.Pitch);
        for (int column = 0; column < 256; ++column) {
            const std::uint16_t texel = texels[column];
            if (texel == 0)
                continue;
            // The low 12 bits are the colour, all set for white, and the top 4 are alpha. 0xFFFF
            // counts as opaque and 0x7FFF as partial.
            wellFormed = wellFormed && (texel & 0x0FFF) == 0x0FFF;
            (texel >> 12) == 15 ? ++opaque : ++partial;
        }
    }
    font.texture()->UnlockRect(0);
    EXPECT_TRUE(wellFormed);
    EXPECT_GT(opaque, 500);  // glyph bodies
    EXPECT_GT(partial, 100); // antialiased edges
}

TEST_F(TextFontTest, BlankAdvancesWithoutTriangles) {
    makeDevice();
    TextFont& font = ready(10, TextFont::kBold);
    const std::vector<Vertex> joined = render(font, "AB");
    const std::vector<Vertex> spaced = render(font, "A B");
    // Two visible characters give 2 triangles each; the blank adds none.
    EXPECT_THAT(draws(), ElementsAre("DrawPrimitive(D3DPT_TRIANGLELIST, 0, 4)"));
    const std::vector<Vertex> blankFirst = render(font, " B");
    const std::vector<Vertex> alone = render(font, "B");
    ASSERT_EQ(spaced.size(), 12u);
    ASSERT_EQ(blankFirst.size(), 6u);
    // Vertex 1 is the upper left corner of the first quad, so the difference is how far the blank
    // moved the B.
    const float blankAdvance = blankFirst[1].x - alone[1].x;
    EXPECT_GT(blankAdvance, 1.0f);
    // The second quad starts at vertex 6, which makes vertex 7 its upper left corner.
    EXPECT_FLOAT_EQ(spaced[7].x - joined[7].x, blankAdvance);
}

TEST_F(TextFontTest, ControlAndHighBytesAreSkippedWithoutAdvancing) {
    makeDevice();
    TextFont& font = ready(10, TextFont::kBold);
    const std::vector<Vertex> plain = render(font, "AB");
    // The literal is split because B is a hexadecimal digit and would otherwise be read as part of
    // the \xff escape.
    const std::vector<Vertex> noisy = render(font, "A\x01\t\x7f\x80\xff"
                                                   "B\x1f");
    ASSERT_EQ(noisy.size(), plain.size());
    // Comparing the bytes covers position, colour and texture coordinates at once.
    EXPECT_EQ(std::memcmp(noisy.data(), plain.data(), plain.size() * sizeof(Vertex)), 0);
}

TEST_F(TextFontTest, QuadsArePlacedHalfAPixelUpLeftWithTheGlyphCoordinates) {
    makeDevice();
    TextFont& font = ready(10, TextFont::kBold);
    const std::vector<Vertex> quad = render(font, "H");
    ASSERT_EQ(quad.size(), 6u);
    // The quad includes a margin of spacing() to the left of the glyph. The half pixel lines
    // texels up with pixel centres in Direct3D 9. With a spacing of 3 the left edge would be 10 -
    // 3 - 0.5 = 6.5.
    const float left = 10.0f - font.spacing() - 0.5f;
    EXPECT_FLOAT_EQ(quad[1].x, left);
    EXPECT_FLOAT_EQ(quad[1].y, 20.0f - 0.5f);
    EXPECT_FLOAT_EQ(quad[0].x, left);
    // At 10 points the texture is 256 wide with scale 1, so a difference in u times 256 is a width
    // in pixels.
    EXPECT_FLOAT_EQ(quad[2].x - quad[1].x, (quad[2].u - quad[1].u) * 256.0f);
    EXPECT_FLOAT_EQ(quad[0].y - quad[1].y, (quad[0].v - quad[1].v) * 256.0f);
    EXPECT_FLOAT_EQ(quad[1].z, 0.9f);
    EXPECT_FLOAT_EQ(quad[1].rhw, 1.0f);
    EXPECT_EQ(quad[1].color, 0xFF336699u);
    // The second triangle reuses vertices 2 and 1 of the first, the edge that both share.
    EXPECT_EQ(std::memcmp(&quad[4], &quad[2], sizeof(Vertex)), 0);
    EXPECT_EQ(std::memcmp(&quad[5], &quad[1], sizeof(Vertex)), 0);
}

TEST_F(TextFontTest, DrawsInBatchesOfFiftyCharacters) {
    makeDevice();
    TextFont& font = ready(10, TextFont::kBold);
    // Sixty characters split into 50 and 10, which is 100 and 20 triangles.
    render(font, std::string(60, 'x').c_str());
    EXPECT_THAT(draws(), ElementsAre("DrawPrimitive(D3DPT_TRIANGLELIST, 0, 100)",
                                     "DrawPrimitive(D3DPT_TRIANGLELIST, 0, 20)"));
    // Exactly one full batch must not be followed by an empty draw.
    render(font, std::string(50, 'x').c_str());
    EXPECT_THAT(draws(), ElementsAre("DrawPrimitive(D3DPT_TRIANGLELIST, 0, 100)"));
    render(font, "   ");
    EXPECT_TRUE(draws().empty());
}

TEST_F(TextFontTest, LineEndStartsTheNextLineOneBlankHeightLower) {
    makeDevice();
    TextFont& font = ready(10, TextFont::kBold);
    const std::vector<Vertex> lines = render(font, "AW\nA");
    // Three glyphs of 6 vertices; the line end adds none. The A of the second line starts at
    // vertex 12, so 13 is its upper left corner.
    ASSERT_EQ(lines.size(), 18u);
    const float lineHeight = lines[0].y - lines[1].y; // every cell is one line high
    EXPECT_GT(lineHeight, 10.0f);
    EXPECT_FLOAT_EQ(lines[13].y, lines[1].y + lineHeight);
    EXPECT_FLOAT_EQ(lines[13].x, lines[1].x);
}

TEST_F(TextFontTest, CentringUsesTheViewportAndTheFirstLine) {
    makeDevice();
    TextFont& font = ready(10, TextFont::kBold);
    // The second line is the longer one, so the expected position would be missed if its width or
    // height counted.
    const std::vector<Vertex> centred =
        render(font, "AB\nlonger second line", TextFont::kCenterX | TextFont::kCenterY);
    const float spacing = static_cast<float>(font.spacing());
    // Each quad is wider than its character's advance by the spacing on both sides, so that is
    // taken off before adding up A and B.
    const float firstLineWidth =
        (centred[2].x - centred[1].x - 2 * spacing) + (centred[8].x - centred[7].x - 2 * spacing);
    const float cellHeight = centred[0].y - centred[1].y;
    EXPECT_FLOAT_EQ(centred[1].x, (800.0f - firstLineWidth) / 2.0f - spacing - 0.5f);
    EXPECT_FLOAT_EQ(centred[1].y, (600.0f - cellHeight) / 2.0f - 0.5f);
}

TEST_F(TextFontTest, DrawingStatesAreAppliedAndTheCallersRestored) {
    makeDevice();
    TextFont& font = ready(10, TextFont::kBold | TextFont::kDepthTest);
    auto& log = machine.log();
    // The log has not been cleared since ready(), so it still holds the calls made while the font
    // was created and restored.
    EXPECT_TRUE(log.contains("SetRenderState(D3DRS_ZENABLE, 1)"));
    EXPECT_EQ(log.count("BeginStateBlock"), 2u);

    // Both values differ from what the font sets for drawing, so a state that was not restored
    // would show up below.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    render(font, "filtered", TextFont::kFiltered);
    EXPECT_TRUE(log.containsInOrder({"SetFVF(0x144)", "SetStreamSource(0, VertexBuffer#1, 0, 28)",
                                     "SetSamplerState(0, D3DSAMP_MINFILTER, 2)",
                                     "DrawPrimitive(D3DPT_TRIANGLELIST, 0, 16)"}))
        << testing::PrintToString(log.texts());
    // Neither state has the value 99, so a getter that wrote nothing would fail the check.
    std::uint32_t value = 99;
    device->GetRenderState(D3DRS_ALPHABLENDENABLE, &value);
    EXPECT_EQ(value, 0u);
    device->GetSamplerState(0, D3DSAMP_MINFILTER, &value);
    EXPECT_EQ(value, static_cast<std::uint32_t>(D3DTEXF_POINT));
}

TEST_F(TextFontTest, LifeCycleAndDrawingWithoutDevice) {
    TextFont& font = kept(10, 0);
    EXPECT_EQ(font.renderText(0, 0, 0xFFFFFFFFu, "x", 0), E_FAIL);
    makeDevice();
    ASSERT_EQ(font.onDeviceCreated(device), S_OK);
    EXPECT_EQ(font.renderText(0, 0, 0xFFFFFFFFu, "x", 0), E_FAIL); // not restored yet
    ASSERT_EQ(font.onDeviceRestored(), S_OK);
    EXPECT_EQ(machine.objects().liveCount("VertexBuffer"), 1u);
    EXPECT_EQ(machine.objects().liveCount("StateBlock"), 2u);
    // The buffer and state blocks go at once, but the managed texture survives a device reset and
    // is kept until onDeviceDeleted().
    font.onDeviceInvalidated();
    EXPECT_EQ(machine.objects().liveCount("VertexBuffer"), 0u);
    EXPECT_EQ(machine.objects().liveCount("StateBlock"), 0u);
    EXPECT_EQ(machine.objects().liveCount("Texture"), 1u);
    font.onDeviceDeleted();
    EXPECT_EQ(machine.objects().liveCount("Texture"), 0u);
    EXPECT_EQ(font.renderText(0, 0, 0xFFFFFFFFu, "x", 0), E_FAIL);
}

TEST_F(TextFontTest, FailuresAreReturned) {
    makeDevice();
    TextFont& font = kept(10, 0);
    machine.failCall("CreateTexture", D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(font.onDeviceCreated(device), D3DERR_OUTOFVIDEOMEMORY);
    // The injected failure applies to one call only, so the same step succeeds now. This also
    // shows that the font can be created after a failed attempt.
    ASSERT_EQ(font.onDeviceCreated(device), S_OK);
    machine.failCall("CreateVertexBuffer", E_OUTOFMEMORY);
    EXPECT_EQ(font.onDeviceRestored(), E_OUTOFMEMORY);
}

TEST(TextFontFace, KeepsAtMost79Characters) {
    TextFont font(std::string(100, 'f'), 10, 0);
    EXPECT_EQ(font.face(), std::string(79, 'f'));
}

TEST_F(TextFontTest, ScreenTextRendererCollectsConsoleLinesAndDrawsThemOnFlush) {
    makeDevice();
    TextFont& font = ready(10, TextFont::kBold);
    trelis::ScreenTextRenderer screen(font, 2, 2, 0x40FFFF80u);
    trelis::ConsoleChannel& channel = trelis::Console::getInstance().getChannel("system");
    channel.setRenderer(&screen);
    channel.write("one");
    channel.write("two");
    // The channel belongs to the Console singleton and outlives this test, so it must let go of
    // the local renderer.
    channel.setRenderer(nullptr);
    EXPECT_EQ(screen.text(), "system> one\nsystem> two\n");

    machine.log().clear();
    screen.flush();
    EXPECT_TRUE(screen.text().empty());
    // Each line has 10 visible characters, "system>" and a three-letter word. Twenty characters
    // make 40 triangles and fit in one batch.
    EXPECT_THAT(draws(), ElementsAre("DrawPrimitive(D3DPT_TRIANGLELIST, 0, 40)"));
    const std::vector<Vertex> drawn = lastBatch();
    EXPECT_FLOAT_EQ(drawn[1].x, 2.0f - font.spacing() - 0.5f);
    EXPECT_EQ(drawn[1].color, 0x40FFFF80u);

    machine.log().clear();
    screen.flush(); // nothing collected: an empty text, nothing drawn
    EXPECT_TRUE(screen.text().empty());
    EXPECT_TRUE(draws().empty());
    // The one captured state shows that the font was still asked to render, although the text was
    // empty.
    EXPECT_EQ(machine.log().count("Capture"), 1u);
}
