#pragma once

#include "platform/asset/AttributeRange.h"
#include "platform/asset/Mesh.h"
#include "renderer/Renderable.h"
#include "resource/ResourceProxy.h"

#include <cstdint>

namespace trelis {

// Draws one subset of a mesh from the mesh bundle with one DrawIndexedPrimitive.
// The subset's range comes from the mesh's attribute table, once, at construction
// (a reload of the same file does not change it); a mesh without a table is drawn
// whole. A subset the table does not list, or a proxy that holds no mesh yet,
// gives an empty range, which draws nothing. Vertex layout, textures and states
// come from the effect pass.
class RenderableMesh : public Renderable {
public:
    RenderableMesh(std::int32_t subset, ResourceProxy<asset::Mesh>* mesh);

    // Binds the mesh's index and vertex buffers, draws the range as a triangle list
    // and unbinds them. Failures raise "failed to get IB of mesh", "failed to get
    // VB of mesh", "failed to set IB", "failed to set VB" or "failed to DIP".
    void render(const RenderContext& context, EffectSlot& slot) override;
    // The first texture and the mesh proxy: every subset of a mesh draws from its buffers.
    DrawGroup drawGroup() const override;

    std::int32_t subset() const noexcept { return subset_; }
    ResourceProxy<asset::Mesh>* mesh() const noexcept { return mesh_; }
    const asset::D3DXATTRIBUTERANGE& range() const noexcept { return range_; }
    std::uint32_t vertexStride() const noexcept { return vertexStride_; }

private:
    std::int32_t subset_;
    ResourceProxy<asset::Mesh>* mesh_;
    asset::D3DXATTRIBUTERANGE range_;
    std::uint32_t vertexStride_ = 0;
};

} // namespace trelis
