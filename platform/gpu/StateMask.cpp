/*
 * Works out which device states a state block of a given type covers and copies just those values
 * between two sets of states. StateMask::of builds the mask from the tables below, one bit per
 * state number, and copyValues then walks a mask to move the values. The render state tables are
 * written out separately for the pixel and vertex pipelines, while for stage and sampler states
 * just the vertex side is listed and the pixel side is its complement.
 */
#include "platform/gpu/StateMask.h"

namespace gpu {

namespace {

// Render states of the pixel pipeline.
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

// Render states of the vertex pipeline.
constexpr D3DRENDERSTATETYPE VERTEX_RENDER_STATES[] = {
    D3DRS_CULLMODE,
    D3DRS_FOGENABLE,
    D3DRS_FOGCOLOR,
    D3DRS_FOGTABLEMODE,
    D3DRS_FOGSTART,
    D3DRS_FOGEND,
    D3DRS_FOGDENSITY,
    D3DRS_RANGEFOGENABLE,
    D3DRS_AMBIENT,
    D3DRS_COLORVERTEX,
    D3DRS_FOGVERTEXMODE,
    D3DRS_CLIPPING,
    D3DRS_LIGHTING,
    D3DRS_LOCALVIEWER,
    D3DRS_EMISSIVEMATERIALSOURCE,
    D3DRS_AMBIENTMATERIALSOURCE,
    D3DRS_DIFFUSEMATERIALSOURCE,
    D3DRS_SPECULARMATERIALSOURCE,
    D3DRS_VERTEXBLEND,
    D3DRS_CLIPPLANEENABLE,
    D3DRS_POINTSIZE,
    D3DRS_POINTSIZE_MIN,
    D3DRS_POINTSPRITEENABLE,
    D3DRS_POINTSCALEENABLE,
    D3DRS_POINTSCALE_A,
    D3DRS_POINTSCALE_B,
    D3DRS_POINTSCALE_C,
    D3DRS_MULTISAMPLEANTIALIAS,
    D3DRS_MULTISAMPLEMASK,
    D3DRS_PATCHEDGESTYLE,
    D3DRS_POINTSIZE_MAX,
    D3DRS_INDEXEDVERTEXBLENDENABLE,
    D3DRS_TWEENFACTOR,
    D3DRS_POSITIONDEGREE,
    D3DRS_NORMALDEGREE,
    D3DRS_MINTESSELLATIONLEVEL,
    D3DRS_MAXTESSELLATIONLEVEL,
    D3DRS_ADAPTIVETESS_X,
    D3DRS_ADAPTIVETESS_Y,
    D3DRS_ADAPTIVETESS_Z,
    D3DRS_ADAPTIVETESS_W,
    D3DRS_ENABLEADAPTIVETESSELLATION,
    D3DRS_NORMALIZENORMALS,
    D3DRS_SPECULARENABLE,
    D3DRS_SHADEMODE,
};

// Of the texture-stage and sampler states these belong to the vertex pipeline, the
// others to the pixel pipeline.
constexpr D3DTEXTURESTAGESTATETYPE VERTEX_STAGE_STATES[] = {D3DTSS_TEXCOORDINDEX,
                                                            D3DTSS_TEXTURETRANSFORMFLAGS};
// The one sampler state on the vertex side, so a vertex block gets bit 13 for each sampler and a
// pixel block gets the other bits.
constexpr D3DSAMPLERSTATETYPE VERTEX_SAMPLER_STATE = D3DSAMP_DMAPOFFSET;

// Turns a table of state numbers into a set with those bits on. N is given by the caller, while
// the enum type and table length are deduced from the array. A state listed twice does no harm,
// but one numbered N or above makes bitset::set throw.
template <std::size_t N, class Enum, std::size_t M> std::bitset<N> bitsOf(const Enum (&states)[M]) {
    std::bitset<N> bits;
    for (Enum state : states)
        bits.set(state);
    return bits;
}

} // namespace

// The result depends on the type alone; no device values are read here.
StateMask StateMask::of(D3DSTATEBLOCKTYPE type) {
    StateMask mask;
    if (type == D3DSBT_ALL) {
        // Sets the bits of numbers that have no named state as well, so code walking the mask may
        // meet numbers missing from the enum.
        mask.renderStates.set();
        for (auto& stage : mask.stageStates)
            stage.set();
        for (auto& sampler : mask.samplerStates)
            sampler.set();
        mask.textures.set();
        mask.streams.set();
        mask.indices = mask.vertexFormat = mask.program = mask.viewport = mask.scissorRect = true;
        return mask;
    }
    // Anything that is neither D3DSBT_ALL nor D3DSBT_PIXELSTATE is handled as a vertex block from
    // here on.
    const bool pixel = type == D3DSBT_PIXELSTATE;
    // The two tables overlap: D3DRS_SHADEMODE, D3DRS_FOGSTART, D3DRS_FOGEND and D3DRS_FOGDENSITY
    // are in both, so either kind of block carries them. One table therefore cannot be derived by
    // inverting the other.
    mask.renderStates = pixel ? bitsOf<RENDER_STATE_COUNT>(PIXEL_RENDER_STATES)
                              : bitsOf<RENDER_STATE_COUNT>(VERTEX_RENDER_STATES);
    const auto vertexStage = bitsOf<TEXTURE_STAGE_STATE_COUNT>(VERTEX_STAGE_STATES);
    // Each stage gets the same set. A vertex block has the two listed states, and the complement
    // gives a pixel block the rest, so a new stage state lands on the pixel side unless it is
    // added to VERTEX_STAGE_STATES.
    for (auto& stage : mask.stageStates)
        stage = pixel ? ~vertexStage : vertexStage;
    std::bitset<SAMPLER_STATE_COUNT> vertexSampler;
    vertexSampler.set(VERTEX_SAMPLER_STATE);
    for (auto& sampler : mask.samplerStates)
        sampler = pixel ? ~vertexSampler : vertexSampler;
    // Just the vertex side carries the vertex format. Textures, streams, indices, viewport and
    // scissor rectangle are not touched on this path and keep what a new StateMask has.
    mask.vertexFormat = !pixel;
    // A program links a vertex and a fragment shader, so it cannot be split between the pipelines
    // and belongs to both kinds of block.
    mask.program = true;
    return mask;
}

// Copies render, stage and sampler states, the viewport and the scissor rectangle. The mask's
// textures, streams, indices, vertex format and program are not handled here, so a caller that
// needs them must transfer them itself.
void StateMask::copyValues(const StateValues& from, StateValues& to) const {
    forEachRenderState(
        [&](D3DRENDERSTATETYPE state) { to.renderStates[state] = from.renderStates[state]; });
    forEachStageState([&](std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type) {
        to.stageStates[stage][type] = from.stageStates[stage][type];
    });
    forEachSamplerState([&](std::uint32_t sampler, D3DSAMPLERSTATETYPE type) {
        to.samplerStates[sampler][type] = from.samplerStates[sampler][type];
    });
    // Without its flag, the destination keeps the viewport it had; the scissor rectangle follows
    // the same rule.
    if (viewport)
        to.viewport = from.viewport;
    if (scissorRect)
        to.scissorRect = from.scissorRect;
}

} // namespace gpu
