#pragma once

#include "platform/gpu/StateBlock.h"
#include "platform/gpu/gl/DeviceState.h"
#include "platform/gpu/gl/GlChild.h"

#include <array>
#include <bitset>

namespace gpu::gl {

// A state block: which states it holds and their saved values (objects it holds are
// bound, so they stay alive as long as the block does).
class GlStateBlock final : public GlChild<StateBlock> {
public:
    explicit GlStateBlock(GlDevice& device);

    HRESULT Capture() override;
    HRESULT Apply() override;

    // Takes in the states of a block type (with no values yet; Capture fills them).
    void include(D3DSTATEBLOCKTYPE type);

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
    DeviceState values_;
    std::bitset<RENDER_STATE_COUNT> renderStates_;
    std::array<std::bitset<TEXTURE_STAGE_STATE_COUNT>, MAX_TEXTURE_STAGES> stageStates_;
    std::array<std::bitset<SAMPLER_STATE_COUNT>, MAX_SAMPLERS> samplerStates_;
    std::bitset<MAX_SAMPLERS> textures_;
    std::bitset<MAX_STREAMS> streams_;
    bool indices_ = false;
    bool vertexFormat_ = false;
    bool program_ = false;
    bool viewport_ = false;
    bool scissor_ = false;
};

} // namespace gpu::gl
