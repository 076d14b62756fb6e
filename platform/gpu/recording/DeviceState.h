#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/RenderStates.h"
#include "platform/gpu/SamplerStates.h"
#include "platform/gpu/TextureStageStates.h"
#include "platform/gpu/VertexFormat.h"
#include "platform/gpu/recording/Binding.h"
#include "platform/gpu/recording/RecordingBuffer.h"
#include "platform/gpu/recording/RecordingProgram.h"
#include "platform/gpu/recording/RecordingTexture.h"
#include "platform/gpu/recording/RecordingVertexDeclaration.h"
#include "platform/gpu/recording/StreamSource.h"
#include "platform/os/Rect.h"

#include <array>
#include <cstdint>

namespace gpu::recording {

// The states a device keeps until they are changed, and a state block saves: render,
// texture-stage and sampler states, bound objects, vertex format, viewport and scissor.
struct DeviceState {
    std::array<std::uint32_t, RENDER_STATE_COUNT> renderStates{};
    std::array<std::array<std::uint32_t, TEXTURE_STAGE_STATE_COUNT>, MAX_TEXTURE_STAGES> stageStates{};
    std::array<std::array<std::uint32_t, SAMPLER_STATE_COUNT>, MAX_SAMPLERS> samplerStates{};
    std::array<Binding<RecordingTexture>, MAX_SAMPLERS> textures;
    std::array<StreamSource, MAX_STREAMS> streams;
    Binding<RecordingIndexBuffer> indices;
    // The FVF, or 0 while a declaration is set.
    std::uint32_t fvf = 0;
    Binding<RecordingVertexDeclaration> declaration;
    Binding<RecordingProgram> program;
    D3DVIEWPORT9 viewport;
    os::Rect scissorRect;

    // The states of a new or reset device whose render target is width x height, with
    // or without a depth-stencil surface.
    static DeviceState defaults(std::uint32_t width, std::uint32_t height, bool depthStencil);
};

} // namespace gpu::recording
