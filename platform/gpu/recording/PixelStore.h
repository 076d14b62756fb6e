#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/ResourceTypes.h"
#include "platform/gpu/Result.h"
#include "platform/os/Rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gpu::recording {

// The memory of one surface: rows of `pitch` bytes, top row first (block rows for
// compressed formats), with the lock rules of Surface::LockRect.
class PixelStore {
public:
    PixelStore(D3DFORMAT format, std::uint32_t width, std::uint32_t height);

    std::uint32_t pitch() const { return pitch_; }
    bool locked() const { return locked_; }
    std::vector<std::byte>& bytes() { return bytes_; }
    const std::vector<std::byte>& bytes() const { return bytes_; }

    // D3DERR_INVALIDCALL when locked already or when rect does not lie inside.
    HRESULT lock(D3DLOCKED_RECT* locked, const os::Rect* rect);
    // D3DERR_INVALIDCALL when not locked.
    HRESULT unlock();

    // Fills the rectangle (clipped to the surface) with a colour, for 32-bit colour
    // formats; other formats keep their contents.
    void fill(const os::Rect& rect, D3DCOLOR color);

private:
    D3DFORMAT format_;
    std::uint32_t width_;
    std::uint32_t height_;
    std::uint32_t blockSize_; // 4 for compressed formats (rows and columns of 4 texels), else 1
    std::uint32_t bytesPerBlock_;
    std::uint32_t pitch_;
    std::vector<std::byte> bytes_;
    bool locked_ = false;
};

} // namespace gpu::recording
