#pragma once

#include "platform/gpu/recording/Binding.h"
#include "platform/gpu/recording/RecordingBuffer.h"

#include <cstdint>

namespace gpu::recording {

// What SetStreamSource set for one stream.
struct StreamSource {
    Binding<RecordingVertexBuffer> buffer;
    std::uint32_t offset = 0;
    std::uint32_t stride = 0;
};

} // namespace gpu::recording
