#pragma once

#include "platform/gpu/StateBlock.h"
#include "platform/gpu/StateMask.h"
#include "platform/gpu/gl/DeviceState.h"
#include "platform/gpu/gl/GlChild.h"

namespace gpu::gl {

// A state block: which states it holds and their saved values (objects it holds are
// bound, so they stay alive as long as the block does).
class GlStateBlock final : public GlChild<StateBlock> {
public:
    explicit GlStateBlock(GlDevice& device);

    HRESULT Capture() override;
    HRESULT Apply() override;

    // Holds the states of a block type (with no values yet; Capture fills them).
    void include(D3DSTATEBLOCKTYPE type) { mask_ = StateMask::of(type); }

    // Recording: each call adds the state with its value.
    void recordRenderState(D3DRENDERSTATETYPE state, std::uint32_t value);
    void recordStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type, std::uint32_t value);
    void recordSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value);
    void recordTexture(std::uint32_t stage, GlTexture* texture);
    void recordStream(std::uint32_t stream, GlVertexBuffer* buffer, std::uint32_t offset,
                      std::uint32_t stride);
    void recordIndices(GlIndexBuffer* indices);
    void recordFvf(std::uint32_t fvf);
    void recordDeclaration(GlVertexDeclaration* declaration);
    void recordProgram(GlProgram* program);
    void recordViewport(const D3DVIEWPORT9& viewport);
    void recordScissor(const os::Rect& rect);

private:
    StateMask mask_;
    DeviceState values_;
};

} // namespace gpu::gl
