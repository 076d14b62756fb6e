#pragma once

#include "platform/gpu/Format.h"
#include "resource/ResourceProxy.h"

#include <cstdint>

namespace gpu {
class IndexBuffer;
}

namespace trelis {

// Writes the indices of a freshly created index buffer.
class IndexFiller {
public:
    virtual ~IndexFiller() = default;
    virtual void fill(ResourceProxy<gpu::IndexBuffer>& proxy, std::int32_t count,
                      gpu::D3DFORMAT format) = 0;
};

} // namespace trelis
