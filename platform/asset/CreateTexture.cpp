/*
 * Turns a picture file into a texture with its mip levels filled. Arguments are checked before the
 * file is opened, the device's size limits bound the decode, and the requested size is compared
 * with the file's once that is known. One picture then feeds the levels in turn, halved before
 * each level after the first, and the caller receives the texture only when all levels have been
 * written.
 */
#include "platform/asset/CreateTexture.h"

#include "platform/asset/Image.h"
#include "platform/gpu/Ref.h"

#include <algorithm>

namespace asset {

namespace {

bool takesFileSize(std::uint32_t size, std::uint32_t fileSize) {
    return size == 0 || size == D3DX_DEFAULT || size == D3DX_DEFAULT_NONPOW2 ||
           size == D3DX_FROM_FILE || size == fileSize;
}

// Only the low byte is compared, so flag bits above it pass: 0x10002 counts as 2.
bool isFilter(std::uint32_t filter) {
    return filter == D3DX_DEFAULT || (filter & 0xFFu) <= D3DX_FILTER_BOX;
}

std::uint32_t levelCount(std::uint32_t asked, const Image& image) {
    const std::uint32_t full = Image::fullMipLevelCount(image.width, image.height);
    if (asked == 0 || asked == D3DX_DEFAULT)
        return full;
    // This value is tested before the minimum below, which would turn such a large number into the
    // full chain. For a 256 x 64 picture, with 9 levels, asking for 4 gives 4 and asking for 20
    // gives 9.
    if (asked == D3DX_FROM_FILE)
        return 1;
    return std::min(asked, full);
}

// Writes the picture into a locked level as B, G, R, A bytes (X8R8G8B8 gets an
// opaque fourth byte).
gpu::HRESULT fillLevel(gpu::Texture& texture, std::uint32_t level, const Image& image,
                       bool withAlpha) {
    gpu::D3DLOCKED_RECT locked;
    const gpu::HRESULT hr = texture.LockRect(level, &locked, nullptr, 0);
    if (gpu::FAILED(hr))
        return hr;
    for (std::uint32_t y = 0; y < image.height; ++y) {
        // Pitch may exceed width * 4, so each row start is computed from it instead of continuing
        // from the end of the row before.
        auto* row = static_cast<std::uint8_t*>(locked.pBits) + std::ptrdiff_t{locked.Pitch} * y;
        const std::uint8_t* source = image.rgba.data() + std::size_t{y} * image.width * 4;
        for (std::uint32_t x = 0; x < image.width; ++x, row += 4, source += 4) {
            row[0] = source[2];
            row[1] = source[1];
            row[2] = source[0];
            row[3] = withAlpha ? source[3] : 0xFF;
        }
    }
    return texture.UnlockRect(level);
}

} // namespace

gpu::HRESULT createTextureFromFileEx(gpu::Device* device, const char* path, std::uint32_t width,
                                     std::uint32_t height, std::uint32_t mipLevels,
                                     std::uint32_t usage, gpu::D3DFORMAT format, gpu::D3DPOOL pool,
                                     std::uint32_t filter, std::uint32_t mipFilter,
                                     std::uint32_t colorKey, gpu::Texture** texture) {
    if (texture)
        *texture = nullptr;
    const bool knownFormat = format == gpu::D3DFMT_UNKNOWN ||
                             format == static_cast<gpu::D3DFORMAT>(D3DX_FROM_FILE) ||
                             format == gpu::D3DFMT_A8R8G8B8 || format == gpu::D3DFMT_X8R8G8B8;
    if (!device || !path || !texture || !knownFormat || !isFilter(filter) || !isFilter(mipFilter) ||
        colorKey != 0)
        return gpu::D3DERR_INVALIDCALL;
    // The device's largest texture bounds what is decoded (0 is no bound).
    gpu::D3DCAPS9 caps{};
    gpu::HRESULT hr = device->GetDeviceCaps(&caps);
    if (gpu::FAILED(hr))
        return hr;
    const auto bound = [](std::uint32_t max) { return max != 0 ? max : ~std::uint32_t{0}; };
    Image image;
    hr = Image::readFile(path, image, bound(caps.MaxTextureWidth), bound(caps.MaxTextureHeight));
    if (gpu::FAILED(hr))
        return hr;
    if (!takesFileSize(width, image.width) || !takesFileSize(height, image.height))
        return gpu::D3DERR_INVALIDCALL;
    // Only the two take-from-the-file values are still unresolved here, as other formats were
    // refused above.
    if (format != gpu::D3DFMT_A8R8G8B8 && format != gpu::D3DFMT_X8R8G8B8)
        format = image.hasAlpha ? gpu::D3DFMT_A8R8G8B8 : gpu::D3DFMT_X8R8G8B8;

    const std::uint32_t levels = levelCount(mipLevels, image);
    gpu::Ref<gpu::Texture> made;
    hr = device->CreateTexture(image.width, image.height, levels, usage, format, pool, made.put());
    // A failed creation skips the loop and a failed level ends it, so hr carries out the first
    // failure.
    for (std::uint32_t level = 0; gpu::SUCCEEDED(hr) && level < levels; ++level) {
        if (level > 0)
            image = image.halved();
        // fillLevel copies as many pixels as the picture has, so the picture must match the
        // level's size: 5 x 3, then 2 x 1, then 1 x 1.
        hr = fillLevel(*made.get(), level, image, format == gpu::D3DFMT_A8R8G8B8);
    }
    if (gpu::FAILED(hr))
        return hr;
    *texture = made.detach();
    return gpu::D3D_OK;
}

} // namespace asset
