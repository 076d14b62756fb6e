/*
 * Builds the plain state values that a new or reset device starts with. The render, stage and
 * sampler arrays start zeroed by their member initialisers; a table then overwrites the render
 * states with other defaults, and code fills in the stages, the samplers, the viewport and the
 * scissor rectangle. A state that neither the table nor the code mentions therefore stays 0, as
 * the bump-mapping stage states do.
 */
#include "platform/gpu/StateValues.h"

namespace gpu {

namespace {

constexpr std::uint32_t ALL_BITS = 0xFFFFFFFFu;
// Write mask with all four channels on; the table gives it to the mask state of each of the four
// render targets.
constexpr std::uint32_t ALL_CHANNELS = D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN |
                                       D3DCOLORWRITEENABLE_BLUE | D3DCOLORWRITEENABLE_ALPHA;

// One table row: `state` is used directly as an index into renderStates, without a range check, so
// it must be below RENDER_STATE_COUNT.
struct Default {
    D3DRENDERSTATETYPE state;
    std::uint32_t value;
};

// Render states whose default is not 0 (D3DRS_ZENABLE follows the depth buffer).
constexpr Default RENDER_DEFAULTS[] = {
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_ZWRITEENABLE, 1},
    {D3DRS_LASTPIXEL, 1},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_FOGEND, floatState(1.0f)},
    {D3DRS_FOGDENSITY, floatState(1.0f)},
    {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_STENCILMASK, ALL_BITS},
    {D3DRS_STENCILWRITEMASK, ALL_BITS},
    {D3DRS_TEXTUREFACTOR, ALL_BITS},
    {D3DRS_CLIPPING, 1},
    {D3DRS_LIGHTING, 1},
    {D3DRS_COLORVERTEX, 1},
    {D3DRS_LOCALVIEWER, 1},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
    {D3DRS_POINTSIZE, floatState(1.0f)},
    {D3DRS_POINTSIZE_MIN, floatState(1.0f)},
    {D3DRS_POINTSCALE_A, floatState(1.0f)},
    {D3DRS_MULTISAMPLEANTIALIAS, 1},
    {D3DRS_MULTISAMPLEMASK, ALL_BITS},
    {D3DRS_DEBUGMONITORTOKEN, 0xBAADCAFEu},
    {D3DRS_POINTSIZE_MAX, floatState(64.0f)},
    {D3DRS_COLORWRITEENABLE, ALL_CHANNELS},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_POSITIONDEGREE, 3}, // cubic
    {D3DRS_NORMALDEGREE, 1},   // linear
    {D3DRS_MINTESSELLATIONLEVEL, floatState(1.0f)},
    {D3DRS_MAXTESSELLATIONLEVEL, floatState(1.0f)},
    {D3DRS_ADAPTIVETESS_Z, floatState(1.0f)},
    {D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_COLORWRITEENABLE1, ALL_CHANNELS},
    {D3DRS_COLORWRITEENABLE2, ALL_CHANNELS},
    {D3DRS_COLORWRITEENABLE3, ALL_CHANNELS},
    {D3DRS_BLENDFACTOR, ALL_BITS},
    {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
    {D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO},
    {D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD},
};

} // namespace

StateValues StateValues::defaults(std::uint32_t width, std::uint32_t height, bool depthBuffer) {
    StateValues values;
    // Set here and not in the table because it depends on an argument.
    values.renderStates[D3DRS_ZENABLE] = depthBuffer ? D3DZB_TRUE : D3DZB_FALSE;
    for (const Default& d : RENDER_DEFAULTS)
        values.renderStates[d.state] = d.value;

    // Stage 0 modulates the texture with the diffuse colour; later stages are off.
    for (std::uint32_t stage = 0; stage < MAX_TEXTURE_STAGES; ++stage) {
        auto& s = values.stageStates[stage];
        // D3DTOP_DISABLE in stage 1 ends the cascade there, so the other settings of later stages
        // take effect only once their operation is changed.
        s[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        // No stage runs before stage 0, so D3DTA_CURRENT means the diffuse colour there; in later
        // stages it is the previous result.
        s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        // Alpha in stage 0 is argument 1 alone, the texture's alpha, without the diffuse alpha.
        s[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        // Each stage reads the coordinate set of its own number, so stage 2 uses set 2.
        s[D3DTSS_TEXCOORDINDEX] = stage;
        s[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
        s[D3DTSS_COLORARG0] = D3DTA_CURRENT;
        s[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
        s[D3DTSS_RESULTARG] = D3DTA_CURRENT;
    }
    for (auto& s : values.samplerStates) {
        s[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
        s[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
        s[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        s[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
        s[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        // No mipmapping: the smaller levels of a texture are not sampled until this state is
        // changed.
        s[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        s[D3DSAMP_MAXANISOTROPY] = 1;
    }
    // The last two values are the depth range, 0 to 1.
    values.viewport = {0, 0, width, height, 0.0f, 1.0f};
    // The casts turn the unsigned sizes into the signed coordinates explicitly, as brace
    // initialisation rejects implicit narrowing.
    values.scissorRect = {0, 0, static_cast<int>(width), static_cast<int>(height)};
    return values;
}

} // namespace gpu
