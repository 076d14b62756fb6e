#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/RenderStates.h"
#include "platform/gpu/SamplerStates.h"
#include "platform/gpu/TextureStageStates.h"
#include "platform/os/Rect.h"

#include <array>
#include <cstdint>

namespace gpu {

// The states of a device that are plain values (the bound objects and the vertex
// format are the backends' own): render, texture-stage and sampler states, the
// viewport and the scissor rectangle.
struct StateValues {
    std::array<std::uint32_t, RENDER_STATE_COUNT> renderStates{};
    std::array<std::array<std::uint32_t, TEXTURE_STAGE_STATE_COUNT>, MAX_TEXTURE_STAGES>
        stageStates{};
    std::array<std::array<std::uint32_t, SAMPLER_STATE_COUNT>, MAX_SAMPLERS> samplerStates{};
    D3DVIEWPORT9 viewport;
    os::Rect scissorRect;

    // The values of a new or reset device whose render target is width x height, with
    // or without a depth buffer: the customary defaults, the viewport and scissor
    // rectangle covering the whole target.
    static StateValues defaults(std::uint32_t width, std::uint32_t height, bool depthBuffer);
};

} // namespace gpu
