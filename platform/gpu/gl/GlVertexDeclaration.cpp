/*
 * Holds the elements of a vertex declaration, end marker included, and copies them out on request.
 */
#include "platform/gpu/gl/GlVertexDeclaration.h"

#include <algorithm>

namespace gpu::gl {

GlVertexDeclaration::GlVertexDeclaration(GlDevice& device, std::vector<D3DVERTEXELEMENT9> elements)
    : GlChild(device, false), elements_(std::move(elements)) {}

HRESULT GlVertexDeclaration::GetDeclaration(D3DVERTEXELEMENT9* elements, std::uint32_t* count) {
    if (!count)
        return D3DERR_INVALIDCALL;
    *count = static_cast<std::uint32_t>(elements_.size());
    // The count is set either way, so a caller can pass null first to size its array.
    if (elements)
        std::copy(elements_.begin(), elements_.end(), elements);
    return D3D_OK;
}

} // namespace gpu::gl
