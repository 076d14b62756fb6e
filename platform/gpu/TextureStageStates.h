/*
 * Defines the numbers of the texture-stage states and the values they take. The state numbers
 * double as indices into StateValues::stageStates and the bit sets of StateMask, so they must stay
 * below TEXTURE_STAGE_STATE_COUNT. The enums are 32 bits wide and unscoped, so their values go
 * into those arrays without casts.
 */
#pragma once

#include <cstdint>

namespace gpu {

// Texture-stage states of the fixed-function path and their values.
enum D3DTEXTURESTAGESTATETYPE : std::uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    // The four matrix entries, like the luminance scale and offset below, are floats carried as
    // their 32-bit patterns.
    D3DTSS_BUMPENVMAT00 = 7,
    D3DTSS_BUMPENVMAT01 = 8,
    D3DTSS_BUMPENVMAT10 = 9,
    D3DTSS_BUMPENVMAT11 = 10,
    D3DTSS_TEXCOORDINDEX = 11,
    // The numbers have gaps, so the arrays hold 33 entries for 18 named states.
    D3DTSS_BUMPENVLSCALE = 22,
    D3DTSS_BUMPENVLOFFSET = 23,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
    D3DTSS_COLORARG0 = 26,
    D3DTSS_ALPHAARG0 = 27,
    D3DTSS_RESULTARG = 28,
    D3DTSS_CONSTANT = 32,
};

// One past the highest texture-stage state number, and the number of stages.
inline constexpr std::uint32_t TEXTURE_STAGE_STATE_COUNT = 33;
inline constexpr std::uint32_t MAX_TEXTURE_STAGES = 8;

// Operations start at 1, so a zeroed entry is no valid operation and the defaults must write one
// for every stage.
enum D3DTEXTUREOP : std::uint32_t {
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
    D3DTOP_MODULATE2X = 5,
    D3DTOP_MODULATE4X = 6,
    D3DTOP_ADD = 7,
    D3DTOP_ADDSIGNED = 8,
    D3DTOP_ADDSIGNED2X = 9,
    D3DTOP_SUBTRACT = 10,
    D3DTOP_ADDSMOOTH = 11,
    D3DTOP_BLENDDIFFUSEALPHA = 12,
    D3DTOP_BLENDTEXTUREALPHA = 13,
    D3DTOP_BLENDFACTORALPHA = 14,
    D3DTOP_BLENDTEXTUREALPHAPM = 15,
    D3DTOP_BLENDCURRENTALPHA = 16,
    D3DTOP_PREMODULATE = 17,
    D3DTOP_MODULATEALPHA_ADDCOLOR = 18,
    D3DTOP_MODULATECOLOR_ADDALPHA = 19,
    D3DTOP_MODULATEINVALPHA_ADDCOLOR = 20,
    D3DTOP_MODULATEINVCOLOR_ADDALPHA = 21,
    D3DTOP_BUMPENVMAP = 22,
    D3DTOP_BUMPENVMAPLUMINANCE = 23,
    D3DTOP_DOTPRODUCT3 = 24,
    // This and D3DTOP_LERP take three arguments; the third comes from the ARG0 states.
    D3DTOP_MULTIPLYADD = 25,
    D3DTOP_LERP = 26,
};

// Texture-stage arguments: one selector, optionally with the two modifiers.
inline constexpr std::uint32_t D3DTA_SELECTMASK = 0x0000000Fu;
inline constexpr std::uint32_t D3DTA_DIFFUSE = 0x00000000u;
inline constexpr std::uint32_t D3DTA_CURRENT = 0x00000001u;
inline constexpr std::uint32_t D3DTA_TEXTURE = 0x00000002u;
inline constexpr std::uint32_t D3DTA_TFACTOR = 0x00000003u;
inline constexpr std::uint32_t D3DTA_SPECULAR = 0x00000004u;
inline constexpr std::uint32_t D3DTA_TEMP = 0x00000005u;
inline constexpr std::uint32_t D3DTA_CONSTANT = 0x00000006u;
// The modifiers lie above the selector bits and are combined by OR: D3DTA_TEXTURE with this one is
// 0x12, and D3DTA_SELECTMASK gets 2 back.
inline constexpr std::uint32_t D3DTA_COMPLEMENT = 0x00000010u;
inline constexpr std::uint32_t D3DTA_ALPHAREPLICATE = 0x00000020u;

enum D3DTEXTURETRANSFORMFLAGS : std::uint32_t {
    D3DTTFF_DISABLE = 0,
    D3DTTFF_COUNT1 = 1,
    D3DTTFF_COUNT2 = 2,
    D3DTTFF_COUNT3 = 3,
    D3DTTFF_COUNT4 = 4,
    // A flag added to a count: D3DTTFF_COUNT3 with it is 259, and the last coordinate then divides
    // the others.
    D3DTTFF_PROJECTED = 256,
};

} // namespace gpu
