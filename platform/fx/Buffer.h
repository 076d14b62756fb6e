#pragma once

#include <cstdint>
#include <string>

namespace fx {

// A reference-counted block of bytes handed out by the effect compiler: the
// compile messages as text with a terminating zero, counted in the size.
class Buffer {
public:
    // A buffer holding the text and its terminating zero, with one reference.
    static Buffer* fromText(const std::string& text);

    void* GetBufferPointer() { return text_.data(); }
    std::uint32_t GetBufferSize() const { return static_cast<std::uint32_t>(text_.size() + 1); }

    std::uint32_t AddRef() { return ++references_; }
    std::uint32_t Release();

private:
    explicit Buffer(std::string text) : text_(std::move(text)) {}
    ~Buffer() = default;

    std::string text_;
    std::uint32_t references_ = 1;
};

} // namespace fx
