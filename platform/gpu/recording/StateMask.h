#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/RenderStates.h"
#include "platform/gpu/SamplerStates.h"
#include "platform/gpu/TextureStageStates.h"
#include "platform/gpu/VertexFormat.h"

#include <array>
#include <bitset>

namespace gpu::recording {

struct DeviceState;

// Which entries of a DeviceState a state block holds.
struct StateMask {
    std::bitset<RENDER_STATE_COUNT> renderStates;
    std::array<std::bitset<TEXTURE_STAGE_STATE_COUNT>, MAX_TEXTURE_STAGES> stageStates;
    std::array<std::bitset<SAMPLER_STATE_COUNT>, MAX_SAMPLERS> samplerStates;
    std::bitset<MAX_SAMPLERS> textures;
    std::bitset<MAX_STREAMS> streams;
    bool indices = false;
    bool vertexFormat = false; // the FVF and the declaration together
    bool program = false;
    bool viewport = false;
    bool scissorRect = false;

    // The entries of a block made by CreateStateBlock: every one for D3DSBT_ALL; the
    // pixel-processing or vertex-processing states (and the program) for the others.
    static StateMask of(D3DSTATEBLOCKTYPE type);

    // Copies the held entries of `from` into `to`.
    void copy(const DeviceState& from, DeviceState& to) const;
};

} // namespace gpu::recording
