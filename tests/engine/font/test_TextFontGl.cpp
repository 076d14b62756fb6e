/*
 * Draws two lines of text through an off-screen OpenGL device and checks the picture by counting
 * yellow pixels in rectangles instead of comparing it with a stored image. The window comes first,
 * then the system, the device and the font, and the pixels are read back from the window after
 * Present. Teardown runs the other way, with the font told to let go before the device's last
 * Release.
 */
#include "engine/font/TextFont.h"

#include "platform/gpu/Device.h"
#include "platform/gpu/System.h"
#include "platform/gpu/gl/GlSystem.h"
#include "platform/gpu/gl/OffscreenWindow.h"

#include <gtest/gtest.h>

using namespace gpu;
using trelis::TextFont;

namespace {

// Uses thresholds instead of equality, so glyph edges blended slightly with black still count:
// 0xFFE0E000 passes with 224, 224 and 0, while 0xFF808000 fails at 128.
bool isYellow(D3DCOLOR color) {
    const std::uint32_t r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
    return r > 200 && g > 200 && b < 80;
}

int yellowPixels(const Image& image, int top, int bottom, int left, int right) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += isYellow(image.pixel(x, y));
    return count;
}

} // namespace

// Renders two lines of text headlessly and keeps the picture for a person to read.
TEST(TextFontGl, RendersReadableText) {
    auto window = gpu::gl::OffscreenWindow::create(360, 96);
    ASSERT_TRUE(window) << "no headless OpenGL";
    System* system = gpu::gl::createSystem(D3D_SDK_VERSION);
    ASSERT_NE(system, nullptr);
    D3DPRESENT_PARAMETERS parameters;
    parameters.hDeviceWindow = window.get();
    Device* device = nullptr;
    ASSERT_EQ(system->CreateDevice(0, D3DDEVTYPE_HAL, window.get(),
                                   D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device),
              S_OK);

    TextFont font("Arial", 16, TextFont::kBold);
    ASSERT_EQ(font.onDeviceCreated(device), S_OK);
    ASSERT_EQ(font.onDeviceRestored(), S_OK);

    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0), S_OK);
    ASSERT_EQ(device->BeginScene(), S_OK);
    EXPECT_EQ(
        font.renderText(8.0f, 8.0f, 0xFFFFFF00u, "Tamblo text font\nThe quick brown fox, 0123", 0),
        S_OK);
    ASSERT_EQ(device->EndScene(), S_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), S_OK);

    const Image image = window->readPixels();
    EXPECT_TRUE(image.savePng(TAMBLO_TEST_OUTPUT_DIR "/text_font.png"));
    ASSERT_EQ(image.width, 360);
    // With the text starting at row 8, the line bands are rows 8 to 31 and 32 to 55. The check
    // below the text starts at row 58, two rows further down.
    const int lineHeight = 24; // the cell of a 21-pixel character height
    EXPECT_GT(yellowPixels(image, 8, 8 + lineHeight, 8, 200), 300);                  // first line
    EXPECT_GT(yellowPixels(image, 8 + lineHeight, 8 + 2 * lineHeight, 8, 300), 300); // second line
    EXPECT_EQ(yellowPixels(image, 0, 96, 320, 360), 0);                    // right of the text
    EXPECT_EQ(yellowPixels(image, 8 + 2 * lineHeight + 2, 96, 0, 360), 0); // below it
    EXPECT_EQ(image.pixel(2, 2), 0xFF000000u);

    font.onDeviceInvalidated();
    font.onDeviceDeleted();
    // Release gives the remaining reference count, so zero shows that the font kept no hold on the
    // device.
    EXPECT_EQ(device->Release(), 0u);
    system->Release();
}
