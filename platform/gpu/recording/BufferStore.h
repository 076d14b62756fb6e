#pragma once

#include "platform/gpu/Result.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gpu::recording {

// The memory of a vertex or index buffer, with the lock rules of VertexBuffer::Lock.
class BufferStore {
public:
    explicit BufferStore(std::uint32_t length) : bytes_(length) {}

    std::uint32_t length() const { return static_cast<std::uint32_t>(bytes_.size()); }
    bool locked() const { return locked_; }
    std::vector<std::byte>& bytes() { return bytes_; }
    const std::vector<std::byte>& bytes() const { return bytes_; }

    // size 0: to the end. D3DERR_INVALIDCALL when locked already or past the end.
    HRESULT lock(std::uint32_t offset, std::uint32_t size, void** data);
    HRESULT unlock();

private:
    std::vector<std::byte> bytes_;
    bool locked_ = false;
};

} // namespace gpu::recording
