/*
 * Owns a block of bytes together with the function that frees it, so calloc'ed and adopted blocks
 * are handled alike.
 */
#include "platform/asset/PixelBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace asset {

namespace {

std::uint8_t* zeroedBlock(std::size_t size) {
    // At least one byte is asked for, because calloc may return null for size 0 and that would
    // look like a failure.
    void* const block = std::calloc(std::max<std::size_t>(size, 1), 1);
    if (block == nullptr)
        throw std::bad_alloc();
    return static_cast<std::uint8_t*>(block);
}

} // namespace

PixelBuffer::PixelBuffer(std::size_t size) : bytes_(zeroedBlock(size), &std::free), size_(size) {}

PixelBuffer::PixelBuffer(std::initializer_list<std::uint8_t> bytes) : PixelBuffer(bytes.size()) {
    std::copy(bytes.begin(), bytes.end(), data());
}

PixelBuffer PixelBuffer::adopt(std::uint8_t* block, std::size_t size, Release release) {
    PixelBuffer buffer;
    buffer.bytes_ = std::unique_ptr<std::uint8_t, Release>(block, release);
    buffer.size_ = size;
    return buffer;
}

// The copy gets its own block from calloc, whatever release function the source uses.
PixelBuffer::PixelBuffer(const PixelBuffer& other) : PixelBuffer(other.size_) {
    std::copy(other.begin(), other.end(), data());
}

// The size goes to 0 along with the pointer, so the moved-from buffer is a consistent empty one.
PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : bytes_(std::move(other.bytes_)), size_(std::exchange(other.size_, 0)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    size_ = std::exchange(other.size_, 0);
    return *this;
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
    // The copy is complete before the old block is dropped, so a failed allocation leaves this
    // buffer unchanged.
    if (this != &other)
        *this = PixelBuffer(other);
    return *this;
}

} // namespace asset
