#pragma once

#include "platform/gpu/VertexDeclaration.h"
#include "platform/gpu/gl/GlChild.h"

#include <vector>

namespace gpu::gl {

class GlVertexDeclaration final : public GlChild<VertexDeclaration> {
public:
    // elements: the declaration with its end marker.
    GlVertexDeclaration(GlDevice& device, std::vector<D3DVERTEXELEMENT9> elements);

    HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, std::uint32_t* count) override;

    // With the end marker.
    const std::vector<D3DVERTEXELEMENT9>& elements() const { return elements_; }

private:
    std::vector<D3DVERTEXELEMENT9> elements_;
};

} // namespace gpu::gl
