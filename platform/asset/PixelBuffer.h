#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>

namespace asset {

// The bytes of a picture in one block. A block a decoder allocated is adopted
// as it is, so a decoded picture is never copied.
class PixelBuffer {
public:
    using Release = void (*)(void*);

    PixelBuffer() = default;
    // size bytes, all 0.
    explicit PixelBuffer(std::size_t size);
    PixelBuffer(std::initializer_list<std::uint8_t> bytes);
    // Takes ownership of size bytes at block, given back with release.
    static PixelBuffer adopt(std::uint8_t* block, std::size_t size, Release release);

    PixelBuffer(const PixelBuffer& other);
    PixelBuffer& operator=(const PixelBuffer& other);
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::uint8_t* begin() { return data(); }
    std::uint8_t* end() { return data() + size_; }
    const std::uint8_t* begin() const { return data(); }
    const std::uint8_t* end() const { return data() + size_; }
    std::uint8_t& operator[](std::size_t i) { return bytes_.get()[i]; }
    std::uint8_t operator[](std::size_t i) const { return bytes_.get()[i]; }

private:
    std::unique_ptr<std::uint8_t, Release> bytes_{nullptr, &releaseNothing};
    std::size_t size_ = 0;

    static void releaseNothing(void*) {}
};

} // namespace asset
