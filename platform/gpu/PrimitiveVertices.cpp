/*
 * Turns a primitive count into the number of vertices a draw consumes.
 */
#include "platform/gpu/PrimitiveVertices.h"

namespace gpu {

std::uint64_t primitiveVertices(D3DPRIMITIVETYPE type, std::uint32_t count) {
    switch (type) {
    case D3DPT_POINTLIST:
        return count;
    case D3DPT_LINELIST:
        // The 64-bit factor widens the product, so a large 32-bit count cannot wrap.
        return 2ull * count;
    case D3DPT_LINESTRIP:
        return count + 1ull;
    case D3DPT_TRIANGLELIST:
        return 3ull * count;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return count + 2ull;
    default:
        return 0;
    }
}

} // namespace gpu
