#pragma once

#include "platform/gpu/Image.h"
#include "platform/gpu/Ref.h"
#include "platform/gpu/VertexBuffer.h"
#include "tests/support/HeadlessGlDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace gltest {

// A pre-transformed, coloured, textured vertex (D3DFVF_XYZRHW | DIFFUSE | TEX1).
struct ScreenVertex {
    float x, y, z, rhw;
    gpu::D3DCOLOR color;
    float u, v;
};
inline constexpr std::uint32_t SCREEN_FVF =
    gpu::D3DFVF_XYZRHW | gpu::D3DFVF_DIFFUSE | gpu::D3DFVF_TEX1;

// A GL device on a 64 x 64 offscreen window with a D24S8 depth buffer, drawn with no
// display server (see HeadlessGlDevice).
class GlDeviceTest : public ::testing::Test, protected testsupport::HeadlessGlDevice {
protected:
    static constexpr int SIZE = 64;

    void SetUp() override { ASSERT_TRUE(make(SIZE, SIZE, true)); }

    void TearDown() override {
        if (device) {
            EXPECT_EQ(device.reset(), 0u) << "something the test made is still held";
        }
    }

    // Presents, reads the window back and saves it for a person to look at.
    gpu::Image present(const std::string& name) {
        EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), gpu::D3D_OK);
        gpu::Image image = window->readPixels();
        EXPECT_TRUE(image.savePng(std::string(TAMBLO_TEST_OUTPUT_DIR) + "/gl_" + name + ".png"));
        return image;
    }

    // A screen-space rectangle as two triangles, clockwise on screen.
    static void quad(ScreenVertex* out, float left, float top, float right, float bottom, float z,
                     gpu::D3DCOLOR color, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
        const ScreenVertex tl{left, top, z, 1, color, u0, v0};
        const ScreenVertex tr{right, top, z, 1, color, u1, v0};
        const ScreenVertex bl{left, bottom, z, 1, color, u0, v1};
        const ScreenVertex br{right, bottom, z, 1, color, u1, v1};
        out[0] = tl;
        out[1] = tr;
        out[2] = bl;
        out[3] = bl;
        out[4] = tr;
        out[5] = br;
    }

    // Draws vertices through a fresh dynamic buffer with the screen-space format.
    void drawScreen(const ScreenVertex* vertices, std::uint32_t count) {
        gpu::Ref<gpu::VertexBuffer> buffer;
        ASSERT_EQ(device->CreateVertexBuffer(count * sizeof(ScreenVertex),
                                             gpu::D3DUSAGE_DYNAMIC | gpu::D3DUSAGE_WRITEONLY, 0,
                                             gpu::D3DPOOL_DEFAULT, buffer.put()),
                  gpu::D3D_OK);
        void* data = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &data, gpu::D3DLOCK_DISCARD), gpu::D3D_OK);
        std::memcpy(data, vertices, count * sizeof(ScreenVertex));
        ASSERT_EQ(buffer->Unlock(), gpu::D3D_OK);
        ASSERT_EQ(device->SetFVF(SCREEN_FVF), gpu::D3D_OK);
        ASSERT_EQ(device->SetStreamSource(0, buffer.get(), 0, sizeof(ScreenVertex)), gpu::D3D_OK);
        ASSERT_EQ(device->DrawPrimitive(gpu::D3DPT_TRIANGLELIST, 0, count / 3), gpu::D3D_OK);
        ASSERT_EQ(device->SetStreamSource(0, nullptr, 0, 0), gpu::D3D_OK);
    }
};

} // namespace gltest
