#pragma once

#include "platform/gpu/Format.h"

#include <cstdint>

namespace trelis {

class IndexFiller;

// What an index buffer is made from: the number of indices, their format
// (D3DFMT_INDEX16 or D3DFMT_INDEX32) and the filler that writes them (not
// owned; may be none).
struct IndexBufferDesc {
    std::int32_t count = 0;
    gpu::D3DFORMAT format = gpu::D3DFMT_INDEX16;
    IndexFiller* filler = nullptr;
};

} // namespace trelis
