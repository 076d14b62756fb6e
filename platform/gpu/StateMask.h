#pragma once

#include "platform/gpu/DeviceTypes.h"
#include "platform/gpu/RenderStates.h"
#include "platform/gpu/SamplerStates.h"
#include "platform/gpu/StateValues.h"
#include "platform/gpu/TextureStageStates.h"
#include "platform/gpu/VertexFormat.h"

#include <array>
#include <bitset>
#include <cstdint>

namespace gpu {

// Which device states a state block holds: entries of StateValues, and which of the
// bound objects (textures, streams, indices, vertex format, program).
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

    // The entries of a block made by CreateStateBlock: every one for D3DSBT_ALL; for
    // D3DSBT_PIXELSTATE and D3DSBT_VERTEXSTATE the states of that pipeline (the fog
    // range and the shade mode belong to both) and the program, and for the vertex
    // pipeline the vertex format. States of neither pipeline are held only by
    // D3DSBT_ALL.
    static StateMask of(D3DSTATEBLOCKTYPE type);

    // Calls f(state), f(stage, type) or f(sampler, type) for every held entry, in
    // numerical order.
    template <class F> void forEachRenderState(F f) const {
        for (std::uint32_t state = 0; state < RENDER_STATE_COUNT; ++state)
            if (renderStates[state])
                f(static_cast<D3DRENDERSTATETYPE>(state));
    }
    template <class F> void forEachStageState(F f) const {
        for (std::uint32_t stage = 0; stage < MAX_TEXTURE_STAGES; ++stage)
            for (std::uint32_t type = 0; type < TEXTURE_STAGE_STATE_COUNT; ++type)
                if (stageStates[stage][type])
                    f(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(type));
    }
    template <class F> void forEachSamplerState(F f) const {
        for (std::uint32_t sampler = 0; sampler < MAX_SAMPLERS; ++sampler)
            for (std::uint32_t type = 0; type < SAMPLER_STATE_COUNT; ++type)
                if (samplerStates[sampler][type])
                    f(sampler, static_cast<D3DSAMPLERSTATETYPE>(type));
    }

    // Copies the held values (states, viewport, scissor rectangle) of `from` into `to`.
    void copyValues(const StateValues& from, StateValues& to) const;
};

} // namespace gpu
