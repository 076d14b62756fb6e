/*
 * Holds a surface's bytes in one vector sized at construction from whole blocks, where an
 * uncompressed pixel is a block of one. Locking hands out a pointer into that vector and sets a
 * flag that refuses a second lock until unlock clears it. Filling writes to the same bytes
 * directly and does not look at the flag.
 */
#include "platform/gpu/recording/PixelStore.h"

#include "platform/gpu/FormatInfo.h"

#include <algorithm>
#include <cstring>

namespace gpu::recording {
namespace {

bool isCompressed(D3DFORMAT format) {
    return format == D3DFMT_DXT1 || format == D3DFMT_DXT2 || format == D3DFMT_DXT3 ||
           format == D3DFMT_DXT4 || format == D3DFMT_DXT5;
}

} // namespace

PixelStore::PixelStore(D3DFORMAT format, std::uint32_t width, std::uint32_t height)
    : format_(format), width_(width), height_(height) {
    if (isCompressed(format)) {
        blockSize_ = 4;
        bytesPerBlock_ = format == D3DFMT_DXT1 ? 8 : 16;
    } else {
        blockSize_ = 1;
        const std::uint32_t bytes = formatBytesPerPixel(format);
        // A format with no known pixel size gets 4 bytes, which keeps the pitch from being 0.
        bytesPerBlock_ = bytes > 0 ? bytes : 4;
    }
    // Rounds up so that partly covered blocks have room: a 10x5 DXT1 surface has 3 columns and 2
    // rows, a pitch of 24 and 48 bytes.
    const std::uint32_t columns = (width + blockSize_ - 1) / blockSize_;
    const std::uint32_t rows = (height + blockSize_ - 1) / blockSize_;
    pitch_ = columns * bytesPerBlock_;
    bytes_.resize(static_cast<std::size_t>(pitch_) * rows);
}

HRESULT PixelStore::lock(D3DLOCKED_RECT* locked, const os::Rect* rect) {
    if (!locked || locked_) {
        return D3DERR_INVALIDCALL;
    }
    os::Rect area{0, 0, static_cast<int>(width_), static_cast<int>(height_)};
    if (rect) {
        // Right and bottom are exclusive, so they may equal the surface size. Empty and inverted
        // rectangles are refused, and the output is left untouched.
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right ||
            rect->top >= rect->bottom || rect->right > area.right || rect->bottom > area.bottom) {
            return D3DERR_INVALIDCALL;
        }
        area = *rect;
    }
    // Dividing before multiplying turns texels into whole blocks. For DXT1 with a pitch of 32,
    // left 8 and top 4 give 1 * 32 + 2 * 8 = 48.
    const std::size_t offset = static_cast<std::size_t>(area.top) / blockSize_ * pitch_ +
                               static_cast<std::size_t>(area.left) / blockSize_ * bytesPerBlock_;
    locked->pBits = bytes_.data() + offset;
    locked->Pitch = static_cast<std::int32_t>(pitch_);
    locked_ = true;
    return D3D_OK;
}

HRESULT PixelStore::unlock() {
    if (!locked_) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = false;
    return D3D_OK;
}

void PixelStore::fill(const os::Rect& rect, D3DCOLOR color) {
    if (format_ != D3DFMT_A8R8G8B8 && format_ != D3DFMT_X8R8G8B8) {
        return;
    }
    // A rectangle wholly outside ends up with left >= right or top >= bottom, so the loops write
    // nothing.
    const int left = std::max(rect.left, 0);
    const int top = std::max(rect.top, 0);
    const int right = std::min(rect.right, static_cast<int>(width_));
    const int bottom = std::min(rect.bottom, static_cast<int>(height_));
    for (int y = top; y < bottom; ++y) {
        std::byte* row = bytes_.data() + static_cast<std::size_t>(y) * pitch_;
        for (int x = left; x < right; ++x) {
            std::memcpy(row + static_cast<std::size_t>(x) * 4, &color, 4);
        }
    }
}

} // namespace gpu::recording
