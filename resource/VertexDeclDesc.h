#pragma once

#include "platform/gpu/VertexFormat.h"

#include <vector>

namespace trelis {

// The elements of a vertex declaration, ending with gpu::D3DDECL_END().
using VertexDeclDesc = std::vector<gpu::D3DVERTEXELEMENT9>;

} // namespace trelis
