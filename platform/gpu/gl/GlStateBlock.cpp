/*
 * Saves a chosen set of device states and puts them back later. A mask says which states the block
 * holds, and a DeviceState holds their values. The mask is filled either from a block type or by
 * the record calls; Capture refreshes the values from the device without changing the mask, and
 * Apply sends them back through the device's setters.
 */
#include "platform/gpu/gl/GlStateBlock.h"

#include "platform/gpu/gl/GlDevice.h"
#include "platform/gpu/gl/GlIndexBuffer.h"
#include "platform/gpu/gl/GlProgram.h"
#include "platform/gpu/gl/GlTexture.h"
#include "platform/gpu/gl/GlVertexBuffer.h"
#include "platform/gpu/gl/GlVertexDeclaration.h"

namespace gpu::gl {

// Held state blocks stop a Reset, as default-pool resources do.
GlStateBlock::GlStateBlock(GlDevice& device) : GlChild(device, true) {}

// Reads the state the device tracks, not GL, so no context is needed here.
HRESULT GlStateBlock::Capture() {
    const DeviceState& now = device().state();
    mask_.copyValues(now, values_);
    // Textures, and the buffers, declaration and program below, are stored through DeviceState's
    // setters, since the block has to keep the objects it holds alive.
    for (std::uint32_t stage = 0; stage < MAX_SAMPLERS; ++stage)
        if (mask_.textures[stage])
            values_.setTexture(stage, now.textures[stage]);
    for (std::uint32_t stream = 0; stream < MAX_STREAMS; ++stream)
        if (mask_.streams[stream])
            values_.setStream(stream, now.streams[stream].buffer, now.streams[stream].offset,
                              now.streams[stream].stride);
    if (mask_.indices)
        values_.setIndices(now.indices);
    // One mask bit covers both ways to describe vertices. A declaration takes precedence, and the
    // FVF code is saved only when the device has none.
    if (mask_.vertexFormat) {
        if (now.declaration)
            values_.setDeclaration(now.declaration);
        else
            values_.setFvf(now.fvf);
    }
    if (mask_.program)
        values_.setProgram(now.program);
    return D3D_OK;
}

// Applies through the device's setters, so its draw-time state follows.
HRESULT GlStateBlock::Apply() {
    GlDevice& d = device();
    // Values are looked up in values_ one state at a time, and states outside the mask leave the
    // device as it is.
    mask_.forEachRenderState(
        [&](D3DRENDERSTATETYPE state) { d.SetRenderState(state, values_.renderStates[state]); });
    mask_.forEachStageState([&](std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type) {
        d.SetTextureStageState(stage, type, values_.stageStates[stage][type]);
    });
    mask_.forEachSamplerState([&](std::uint32_t sampler, D3DSAMPLERSTATETYPE type) {
        d.SetSamplerState(sampler, type, values_.samplerStates[sampler][type]);
    });
    for (std::uint32_t stage = 0; stage < MAX_SAMPLERS; ++stage)
        if (mask_.textures[stage])
            d.SetTexture(stage, values_.textures[stage]);
    for (std::uint32_t stream = 0; stream < MAX_STREAMS; ++stream)
        if (mask_.streams[stream])
            d.SetStreamSource(stream, values_.streams[stream].buffer,
                              values_.streams[stream].offset, values_.streams[stream].stride);
    if (mask_.indices)
        d.SetIndices(values_.indices);
    // Mirrors the choice made in Capture: a held declaration is set, otherwise the FVF code.
    if (mask_.vertexFormat) {
        if (values_.declaration)
            d.SetVertexDeclaration(values_.declaration);
        else
            d.SetFVF(values_.fvf);
    }
    if (mask_.program)
        d.SetProgram(values_.program);
    if (mask_.viewport)
        d.SetViewport(&values_.viewport);
    if (mask_.scissorRect)
        d.SetScissorRect(&values_.scissorRect);
    return D3D_OK;
}

// Sets the mask bit and the value together, as Apply sends whatever the mask names. Recording a
// state twice keeps the last value. The state indexes the array directly, so it must be in range.
void GlStateBlock::recordRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) {
    mask_.renderStates.set(state);
    values_.renderStates[state] = value;
}

// Stage and type are both used as indices unchecked, so the caller must have validated them.
void GlStateBlock::recordStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                    std::uint32_t value) {
    mask_.stageStates[stage].set(type);
    values_.stageStates[stage][type] = value;
}

void GlStateBlock::recordSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type,
                                      std::uint32_t value) {
    mask_.samplerStates[sampler].set(type);
    values_.samplerStates[sampler][type] = value;
}

// A null texture still sets the mask bit, so Apply then sets the stage to null instead of skipping
// it.
void GlStateBlock::recordTexture(std::uint32_t stage, GlTexture* texture) {
    mask_.textures.set(stage);
    values_.setTexture(stage, texture);
}

void GlStateBlock::recordStream(std::uint32_t stream, GlVertexBuffer* buffer, std::uint32_t offset,
                                std::uint32_t stride) {
    mask_.streams.set(stream);
    values_.setStream(stream, buffer, offset, stride);
}

void GlStateBlock::recordIndices(GlIndexBuffer* indices) {
    mask_.indices = true;
    values_.setIndices(indices);
}

// Shares its mask bit with recordDeclaration, because the two describe the same piece of device
// state.
void GlStateBlock::recordFvf(std::uint32_t fvf) {
    mask_.vertexFormat = true;
    values_.setFvf(fvf);
}

void GlStateBlock::recordDeclaration(GlVertexDeclaration* declaration) {
    mask_.vertexFormat = true;
    values_.setDeclaration(declaration);
}

void GlStateBlock::recordProgram(GlProgram* program) {
    mask_.program = true;
    values_.setProgram(program);
}

// Copies the structure, so the caller's viewport need not outlive the call.
void GlStateBlock::recordViewport(const D3DVIEWPORT9& viewport) {
    mask_.viewport = true;
    values_.viewport = viewport;
}

void GlStateBlock::recordScissor(const os::Rect& rect) {
    mask_.scissorRect = true;
    values_.scissorRect = rect;
}

} // namespace gpu::gl
