/*
 * Loads picture files through createTextureFromFileEx on a recording device and checks the size,
 * format, mip levels and stored bytes of the texture. The fixture's load helper fills in the long
 * argument list, and texel locks a level to read one pixel back. The failure test also counts live
 * textures, since a load that fails halfway must leave neither a pointer nor an object behind.
 */
#include "platform/asset/CreateTexture.h"

#include "platform/asset/AssetResult.h"

#include "RecordingDeviceTest.h"

#include <array>

namespace asset {
namespace {

class TextureTest : public RecordingDeviceTest {
protected:
    // With mipLevels left at 0 the full chain is made, as the first test shows with 3 levels for a
    // 4 x 2 picture. The width is a parameter only so that a test can ask for one the file does
    // not have.
    gpu::HRESULT load(const char* name, gpu::Texture** texture, std::uint32_t mipLevels = 0,
                      std::uint32_t width = D3DX_DEFAULT) {
        return createTextureFromFileEx(device_.get(), fixture(name).c_str(), width, D3DX_DEFAULT,
                                       mipLevels, 0, gpu::D3DFMT_UNKNOWN, gpu::D3DPOOL_MANAGED,
                                       D3DX_DEFAULT, D3DX_DEFAULT, 0, texture);
    }

    // The four bytes at (x, y) of a level, as stored: B, G, R, A.
    static std::array<std::uint8_t, 4> texel(gpu::Texture& texture, std::uint32_t level, int x,
                                             int y) {
        gpu::D3DLOCKED_RECT locked;
        EXPECT_EQ(texture.LockRect(level, &locked, nullptr, gpu::D3DLOCK_READONLY), gpu::D3D_OK);
        std::array<std::uint8_t, 4> bytes{};
        // Rows are Pitch bytes apart, which may be more than 4 * width, so the row must be found
        // through Pitch. The step of 4 bytes per texel holds for 32-bit formats only.
        const auto* row = static_cast<const std::uint8_t*>(locked.pBits) + locked.Pitch * y;
        std::copy_n(row + 4 * x, 4, bytes.begin());
        texture.UnlockRect(level);
        return bytes;
    }
};

TEST_F(TextureTest, LoadsAPngWithItsSizeAFullMipChainAndItsTexels) {
    gpu::Ref<gpu::Texture> texture;
    ASSERT_EQ(load("rgba_4x2.png", texture.put()), gpu::D3D_OK);
    ASSERT_EQ(texture->GetLevelCount(), 3u);
    // Each side halves from level to level but never drops below 1, so 4 x 2 ends at 1 x 1 after
    // three levels.
    const std::array<std::pair<std::uint32_t, std::uint32_t>, 3> sizes{{{4, 2}, {2, 1}, {1, 1}}};
    for (std::uint32_t level = 0; level < 3; ++level) {
        gpu::D3DSURFACE_DESC desc;
        ASSERT_EQ(texture->GetLevelDesc(level, &desc), gpu::D3D_OK);
        EXPECT_EQ(desc.Format, gpu::D3DFMT_A8R8G8B8);
        EXPECT_EQ(desc.Pool, gpu::D3DPOOL_MANAGED);
        EXPECT_EQ(std::make_pair(desc.Width, desc.Height), sizes[level]) << level;
    }
    // Red opaque, green half transparent; the last texel of the second row.
    EXPECT_EQ(texel(*texture.get(), 0, 0, 0), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(texel(*texture.get(), 0, 1, 0), (std::array<std::uint8_t, 4>{0, 255, 0, 128}));
    EXPECT_EQ(texel(*texture.get(), 0, 3, 1), (std::array<std::uint8_t, 4>{150, 140, 130, 160}));
    // Level 1 texel 0 averages (255,0,0,255) (0,255,0,128) (10,20,30,40) (50,60,70,80), rounded.
    EXPECT_EQ(texel(*texture.get(), 1, 0, 0), (std::array<std::uint8_t, 4>{25, 84, 79, 126}));
}

TEST_F(TextureTest, AFileWithoutAlphaGivesAnOpaqueFormatAndLevelsCanBeLimited) {
    gpu::Ref<gpu::Texture> texture;
    ASSERT_EQ(load("rgb_3x3.bmp", texture.put(), 1), gpu::D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 1u);
    gpu::D3DSURFACE_DESC desc;
    ASSERT_EQ(texture->GetLevelDesc(0, &desc), gpu::D3D_OK);
    EXPECT_EQ(desc.Format, gpu::D3DFMT_X8R8G8B8);
    // The file has no alpha, yet the fourth byte is expected to be filled with 255.
    EXPECT_EQ(texel(*texture.get(), 0, 2, 1), (std::array<std::uint8_t, 4>{153, 144, 135, 255}));
}

TEST_F(TextureTest, UnreadableFilesAndUnsupportedArgumentsFailWithACode) {
    gpu::Texture* texture = nullptr;
    EXPECT_EQ(load("no_such_picture.png", &texture), gpu::D3DERR_NOTFOUND);
    EXPECT_EQ(load("corrupt.png", &texture), D3DXERR_INVALIDDATA);
    // The picture is 4 wide, so a width of 8 would need scaling and is refused.
    EXPECT_EQ(load("rgba_4x2.png", &texture, 0, 8), gpu::D3DERR_INVALIDCALL) << "no resampling";
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(backend_.objects().liveCount("Texture"), 0u);

    backend_.failures().failCall("Texture.LockRect", gpu::E_FAIL, 2);
    // The file itself is good here; the lock fails after the texture exists, so the loader has to
    // release it again.
    EXPECT_EQ(load("rgba_4x2.png", &texture), gpu::E_FAIL);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(backend_.objects().liveCount("Texture"), 0u);
}

} // namespace
} // namespace asset
