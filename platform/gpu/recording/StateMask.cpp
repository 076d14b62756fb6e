/*
 * Decides which device states a state block covers and copies those. StateMask::of builds the mask
 * for a block type, and copy moves each marked entry from one DeviceState to another, leaving the
 * target's unmarked entries alone. Mask and DeviceState match index for index, so a new kind of
 * state needs a place in both, a choice in of and a step in copy.
 */
#include "platform/gpu/recording/StateMask.h"

#include "platform/gpu/recording/DeviceState.h"

namespace gpu::recording {
namespace {

// Render states that belong to vertex processing; the others are pixel states.
constexpr D3DRENDERSTATETYPE vertexRenderStates[] = {
    D3DRS_CULLMODE,         D3DRS_FOGENABLE,          D3DRS_FOGCOLOR,
    D3DRS_FOGTABLEMODE,     D3DRS_FOGSTART,           D3DRS_FOGEND,
    D3DRS_FOGDENSITY,       D3DRS_RANGEFOGENABLE,     D3DRS_AMBIENT,
    D3DRS_COLORVERTEX,      D3DRS_FOGVERTEXMODE,      D3DRS_CLIPPING,
    D3DRS_LIGHTING,         D3DRS_LOCALVIEWER,        D3DRS_EMISSIVEMATERIALSOURCE,
    D3DRS_AMBIENTMATERIALSOURCE, D3DRS_DIFFUSEMATERIALSOURCE, D3DRS_SPECULARMATERIALSOURCE,
    D3DRS_VERTEXBLEND,      D3DRS_CLIPPLANEENABLE,    D3DRS_POINTSIZE,
    D3DRS_POINTSIZE_MIN,    D3DRS_POINTSPRITEENABLE,  D3DRS_POINTSCALEENABLE,
    D3DRS_POINTSCALE_A,     D3DRS_POINTSCALE_B,       D3DRS_POINTSCALE_C,
    D3DRS_MULTISAMPLEANTIALIAS, D3DRS_MULTISAMPLEMASK, D3DRS_PATCHEDGESTYLE,
    D3DRS_POINTSIZE_MAX,    D3DRS_INDEXEDVERTEXBLENDENABLE, D3DRS_TWEENFACTOR,
    D3DRS_POSITIONDEGREE,   D3DRS_NORMALDEGREE,       D3DRS_MINTESSELLATIONLEVEL,
    D3DRS_MAXTESSELLATIONLEVEL, D3DRS_ADAPTIVETESS_X, D3DRS_ADAPTIVETESS_Y,
    D3DRS_ADAPTIVETESS_Z,   D3DRS_ADAPTIVETESS_W,     D3DRS_ENABLEADAPTIVETESSELLATION,
    D3DRS_NORMALIZENORMALS, D3DRS_SPECULARENABLE,     D3DRS_SHADEMODE,
};

} // namespace

StateMask StateMask::of(D3DSTATEBLOCKTYPE type)
{
    StateMask mask;
    if (type == D3DSBT_ALL) {
        mask.renderStates.set();
        for (auto& stage : mask.stageStates) {
            stage.set();
        }
        for (auto& sampler : mask.samplerStates) {
            sampler.set();
        }
        mask.textures.set();
        mask.streams.set();
        mask.indices = mask.vertexFormat = mask.program = mask.viewport = mask.scissorRect = true;
        return mask;
    }
    std::bitset<RENDER_STATE_COUNT> vertex;
    for (D3DRENDERSTATETYPE state : vertexRenderStates) {
        vertex.set(state);
    }
    // Any type other than "all" and "pixel" takes the vertex path.
    const bool pixel = type == D3DSBT_PIXELSTATE;
    // The table lists the vertex side only, and the pixel side is its complement, so the two never
    // overlap and together leave nothing out. The complement also marks indexes that name no
    // render state, such as 0, and copy moves those entries as well.
    mask.renderStates = pixel ? ~vertex : vertex;
    // The two states set here are the vertex share of a stage. Flipping turns them off and the
    // others on, which relies on the stage starting out empty.
    for (auto& stage : mask.stageStates) {
        stage.set(D3DTSS_TEXCOORDINDEX);
        stage.set(D3DTSS_TEXTURETRANSFORMFLAGS);
        if (pixel) {
            stage.flip();
        }
    }
    // Same scheme as for the stages, with a single state on the vertex side.
    for (auto& sampler : mask.samplerStates) {
        sampler.set(D3DSAMP_DMAPOFFSET);
        if (pixel) {
            sampler.flip();
        }
    }
    mask.vertexFormat = !pixel;
    // A program holds both the vertex and the fragment source, so it cannot be split and both
    // partial types carry it.
    mask.program = true;
    return mask;
}

void StateMask::copy(const DeviceState& from, DeviceState& to) const
{
    // The loops run to the mask's sizes, so DeviceState's arrays must be at least as long.
    for (std::size_t i = 0; i < renderStates.size(); ++i) {
        if (renderStates[i]) {
            to.renderStates[i] = from.renderStates[i];
        }
    }
    for (std::size_t stage = 0; stage < stageStates.size(); ++stage) {
        for (std::size_t i = 0; i < stageStates[stage].size(); ++i) {
            if (stageStates[stage][i]) {
                to.stageStates[stage][i] = from.stageStates[stage][i];
            }
        }
    }
    for (std::size_t sampler = 0; sampler < samplerStates.size(); ++sampler) {
        for (std::size_t i = 0; i < samplerStates[sampler].size(); ++i) {
            if (samplerStates[sampler][i]) {
                to.samplerStates[sampler][i] = from.samplerStates[sampler][i];
            }
        }
    }
    for (std::size_t i = 0; i < textures.size(); ++i) {
        if (textures[i]) {
            to.textures[i] = from.textures[i];
        }
    }
    for (std::size_t i = 0; i < streams.size(); ++i) {
        if (streams[i]) {
            to.streams[i] = from.streams[i];
        }
    }
    if (indices) {
        to.indices = from.indices;
    }
    // One flag covers both fields, so the target gets the pair just as the source has it and never
    // a mix of old and new.
    if (vertexFormat) {
        to.fvf = from.fvf;
        to.declaration = from.declaration;
    }
    if (program) {
        to.program = from.program;
    }
    if (viewport) {
        to.viewport = from.viewport;
    }
    if (scissorRect) {
        to.scissorRect = from.scissorRect;
    }
}

} // namespace gpu::recording
