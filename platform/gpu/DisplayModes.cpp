/*
 * Copies the modes whose format matches exactly into a new vector, leaving the input untouched; no
 * match gives an empty vector.
 */
#include "platform/gpu/DisplayModes.h"

#include <algorithm>
#include <iterator>

namespace gpu {

std::vector<D3DDISPLAYMODE> modesInFormat(const std::vector<D3DDISPLAYMODE>& modes,
                                          D3DFORMAT format) {
    std::vector<D3DDISPLAYMODE> inFormat;
    std::copy_if(modes.begin(), modes.end(), std::back_inserter(inFormat),
                 [format](const D3DDISPLAYMODE& mode) { return mode.Format == format; });
    return inFormat;
}

} // namespace gpu
