#pragma once

#include "platform/gpu/Result.h"

namespace asset {

// Result codes of mesh and texture loading, with their customary values. A file
// that cannot be opened gives gpu::D3DERR_NOTFOUND.
inline constexpr gpu::HRESULT D3DXERR_INVALIDMESH =
    gpu::detail::deviceCode(2901); // too large for 16-bit indices
inline constexpr gpu::HRESULT D3DXERR_INVALIDDATA =
    gpu::detail::deviceCode(2905); // malformed or undecodable
inline constexpr gpu::HRESULT D3DXERR_LOADEDMESHHASNODATA =
    gpu::detail::deviceCode(2906); // a file with no triangles

} // namespace asset
