#include "platform/gpu/gl/GlStateBlock.h"

#include "platform/gpu/gl/GlDevice.h"
#include "platform/gpu/gl/GlIndexBuffer.h"
#include "platform/gpu/gl/GlProgram.h"
#include "platform/gpu/gl/GlTexture.h"
#include "platform/gpu/gl/GlVertexBuffer.h"
#include "platform/gpu/gl/GlVertexDeclaration.h"

namespace gpu::gl {

namespace {

// Render states of the pixel pipeline; the others belong to the vertex pipeline.
constexpr D3DRENDERSTATETYPE PIXEL_RENDER_STATES[] = {
    D3DRS_ZENABLE,
    D3DRS_FILLMODE,
    D3DRS_SHADEMODE,
    D3DRS_ZWRITEENABLE,
    D3DRS_ALPHATESTENABLE,
    D3DRS_LASTPIXEL,
    D3DRS_SRCBLEND,
    D3DRS_DESTBLEND,
    D3DRS_ZFUNC,
    D3DRS_ALPHAREF,
    D3DRS_ALPHAFUNC,
    D3DRS_DITHERENABLE,
    D3DRS_ALPHABLENDENABLE,
    D3DRS_FOGSTART,
    D3DRS_FOGEND,
    D3DRS_FOGDENSITY,
    D3DRS_STENCILENABLE,
    D3DRS_STENCILFAIL,
    D3DRS_STENCILZFAIL,
    D3DRS_STENCILPASS,
    D3DRS_STENCILFUNC,
    D3DRS_STENCILREF,
    D3DRS_STENCILMASK,
    D3DRS_STENCILWRITEMASK,
    D3DRS_TEXTUREFACTOR,
    D3DRS_WRAP0,
    D3DRS_WRAP1,
    D3DRS_WRAP2,
    D3DRS_WRAP3,
    D3DRS_WRAP4,
    D3DRS_WRAP5,
    D3DRS_WRAP6,
    D3DRS_WRAP7,
    D3DRS_COLORWRITEENABLE,
    D3DRS_BLENDOP,
    D3DRS_SCISSORTESTENABLE,
    D3DRS_SLOPESCALEDEPTHBIAS,
    D3DRS_ANTIALIASEDLINEENABLE,
    D3DRS_TWOSIDEDSTENCILMODE,
    D3DRS_CCW_STENCILFAIL,
    D3DRS_CCW_STENCILZFAIL,
    D3DRS_CCW_STENCILPASS,
    D3DRS_CCW_STENCILFUNC,
    D3DRS_COLORWRITEENABLE1,
    D3DRS_COLORWRITEENABLE2,
    D3DRS_COLORWRITEENABLE3,
    D3DRS_BLENDFACTOR,
    D3DRS_SRGBWRITEENABLE,
    D3DRS_DEPTHBIAS,
    D3DRS_WRAP8,
    D3DRS_WRAP9,
    D3DRS_WRAP10,
    D3DRS_WRAP11,
    D3DRS_WRAP12,
    D3DRS_WRAP13,
    D3DRS_WRAP14,
    D3DRS_WRAP15,
    D3DRS_SEPARATEALPHABLENDENABLE,
    D3DRS_SRCBLENDALPHA,
    D3DRS_DESTBLENDALPHA,
    D3DRS_BLENDOPALPHA,
};

} // namespace

// Held state blocks stop a Reset, as default-pool resources do.
GlStateBlock::GlStateBlock(GlDevice& device) : GlChild(device, true) {}

void GlStateBlock::include(D3DSTATEBLOCKTYPE type) {
    std::bitset<RENDER_STATE_COUNT> pixel;
    for (D3DRENDERSTATETYPE state : PIXEL_RENDER_STATES)
        pixel.set(state);
    std::bitset<TEXTURE_STAGE_STATE_COUNT> vertexStage;
    vertexStage.set(D3DTSS_TEXCOORDINDEX).set(D3DTSS_TEXTURETRANSFORMFLAGS);
    std::bitset<RENDER_STATE_COUNT> all;
    all.set();
    std::bitset<TEXTURE_STAGE_STATE_COUNT> allStage;
    allStage.set();
    const bool everything = type == D3DSBT_ALL;
    const bool pixelStates = everything || type == D3DSBT_PIXELSTATE;
    const bool vertexStates = everything || type == D3DSBT_VERTEXSTATE;
    if (pixelStates)
        renderStates_ |= pixel;
    if (vertexStates)
        renderStates_ |= all & ~pixel;
    for (auto& stage : stageStates_) {
        if (pixelStates)
            stage |= allStage & ~vertexStage;
        if (vertexStates)
            stage |= vertexStage;
    }
    if (pixelStates)
        for (auto& sampler : samplerStates_)
            sampler.set();
    program_ = true;
    if (vertexStates)
        vertexFormat_ = true;
    if (everything) {
        textures_.set();
        streams_.set();
        indices_ = viewport_ = scissor_ = true;
    }
}

HRESULT GlStateBlock::Capture() {
    const DeviceState& now = device().state();
    for (std::uint32_t state = 0; state < RENDER_STATE_COUNT; ++state)
        if (renderStates_[state])
            values_.renderStates[state] = now.renderStates[state];
    for (std::uint32_t stage = 0; stage < MAX_TEXTURE_STAGES; ++stage)
        for (std::uint32_t type = 0; type < TEXTURE_STAGE_STATE_COUNT; ++type)
            if (stageStates_[stage][type])
                values_.stageStates[stage][type] = now.stageStates[stage][type];
    for (std::uint32_t sampler = 0; sampler < MAX_SAMPLERS; ++sampler)
        for (std::uint32_t type = 0; type < SAMPLER_STATE_COUNT; ++type)
            if (samplerStates_[sampler][type])
                values_.samplerStates[sampler][type] = now.samplerStates[sampler][type];
    for (std::uint32_t stage = 0; stage < MAX_SAMPLERS; ++stage)
        if (textures_[stage])
            values_.setTexture(stage, now.textures[stage]);
    for (std::uint32_t stream = 0; stream < MAX_STREAMS; ++stream)
        if (streams_[stream])
            values_.setStream(stream, now.streams[stream].buffer, now.streams[stream].offset,
                              now.streams[stream].stride);
    if (indices_)
        values_.setIndices(now.indices);
    if (vertexFormat_) {
        if (now.declaration)
            values_.setDeclaration(now.declaration);
        else
            values_.setFvf(now.fvf);
    }
    if (program_)
        values_.setProgram(now.program);
    if (viewport_)
        values_.viewport = now.viewport;
    if (scissor_)
        values_.scissor = now.scissor;
    return D3D_OK;
}

HRESULT GlStateBlock::Apply() {
    GlDevice& d = device();
    for (std::uint32_t state = 0; state < RENDER_STATE_COUNT; ++state)
        if (renderStates_[state])
            d.SetRenderState(static_cast<D3DRENDERSTATETYPE>(state), values_.renderStates[state]);
    for (std::uint32_t stage = 0; stage < MAX_TEXTURE_STAGES; ++stage)
        for (std::uint32_t type = 0; type < TEXTURE_STAGE_STATE_COUNT; ++type)
            if (stageStates_[stage][type])
                d.SetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(type),
                                       values_.stageStates[stage][type]);
    for (std::uint32_t sampler = 0; sampler < MAX_SAMPLERS; ++sampler)
        for (std::uint32_t type = 0; type < SAMPLER_STATE_COUNT; ++type)
            if (samplerStates_[sampler][type])
                d.SetSamplerState(sampler, static_cast<D3DSAMPLERSTATETYPE>(type),
                                  values_.samplerStates[sampler][type]);
    for (std::uint32_t stage = 0; stage < MAX_SAMPLERS; ++stage)
        if (textures_[stage])
            d.SetTexture(stage, values_.textures[stage]);
    for (std::uint32_t stream = 0; stream < MAX_STREAMS; ++stream)
        if (streams_[stream])
            d.SetStreamSource(stream, values_.streams[stream].buffer,
                              values_.streams[stream].offset, values_.streams[stream].stride);
    if (indices_)
        d.SetIndices(values_.indices);
    if (vertexFormat_) {
        if (values_.declaration)
            d.SetVertexDeclaration(values_.declaration);
        else
            d.SetFVF(values_.fvf);
    }
    if (program_)
        d.SetProgram(values_.program);
    if (viewport_)
        d.SetViewport(&values_.viewport);
    if (scissor_)
        d.SetScissorRect(&values_.scissor);
    return D3D_OK;
}

void GlStateBlock::recordRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) {
    renderStates_.set(state);
    values_.renderStates[state] = value;
}

void GlStateBlock::recordStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                    std::uint32_t value) {
    stageStates_[stage].set(type);
    values_.stageStates[stage][type] = value;
}

void GlStateBlock::recordSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type,
                                      std::uint32_t value) {
    samplerStates_[sampler].set(type);
    values_.samplerStates[sampler][type] = value;
}

void GlStateBlock::recordTexture(std::uint32_t stage, GlTexture* texture) {
    textures_.set(stage);
    values_.setTexture(stage, texture);
}

void GlStateBlock::recordStream(std::uint32_t stream, GlVertexBuffer* buffer, std::uint32_t offset,
                                std::uint32_t stride) {
    streams_.set(stream);
    values_.setStream(stream, buffer, offset, stride);
}

void GlStateBlock::recordIndices(GlIndexBuffer* indices) {
    indices_ = true;
    values_.setIndices(indices);
}

void GlStateBlock::recordFvf(std::uint32_t fvf) {
    vertexFormat_ = true;
    values_.setFvf(fvf);
}

void GlStateBlock::recordDeclaration(GlVertexDeclaration* declaration) {
    vertexFormat_ = true;
    values_.setDeclaration(declaration);
}

void GlStateBlock::recordProgram(GlProgram* program) {
    program_ = true;
    values_.setProgram(program);
}

void GlStateBlock::recordViewport(const D3DVIEWPORT9& viewport) {
    viewport_ = true;
    values_.viewport = viewport;
}

void GlStateBlock::recordScissor(const os::Rect& rect) {
    scissor_ = true;
    values_.scissor = rect;
}

} // namespace gpu::gl
