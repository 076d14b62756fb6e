#pragma once

#include "platform/gpu/Format.h"

namespace trelis {

// Channel widths of the formats the catalog filters on; every other format
// gives 0.
int colorChannelBits(gpu::D3DFORMAT format);
int alphaChannelBits(gpu::D3DFORMAT format);
int depthBits(gpu::D3DFORMAT format);
int stencilBits(gpu::D3DFORMAT format);

} // namespace trelis
