/*
 * Maps the state and value names of effect files to the numbers of the gpu headers. Small tables
 * list the value names; the two state tables join each state name to its number and to the value
 * names that apply to it. The finders search a state table ignoring case and hand back the
 * matching row, from which the parser takes the state number and resolves value names. The tables
 * are constant, so nothing has to be set up first.
 */
#include "platform/fx/StateTable.h"

#include "platform/gpu/RenderStates.h"
#include "platform/gpu/SamplerStates.h"

#include <array>
#include <cctype>

namespace fx {

namespace {

// Lets the boolean states take 'TRUE' and 'True' as well, since the parser itself knows only the
// exact words true and false.
constexpr std::array<StateConstant, 2> kBooleans{{{"false", 0}, {"true", 1}}};
constexpr std::array<StateConstant, 3> kCullModes{
    {{"None", gpu::D3DCULL_NONE}, {"CW", gpu::D3DCULL_CW}, {"CCW", gpu::D3DCULL_CCW}}};
constexpr std::array<StateConstant, 3> kFillModes{{{"Point", gpu::D3DFILL_POINT},
                                                   {"Wireframe", gpu::D3DFILL_WIREFRAME},
                                                   {"Solid", gpu::D3DFILL_SOLID}}};
constexpr std::array<StateConstant, 8> kComparisons{{{"Never", gpu::D3DCMP_NEVER},
                                                     {"Less", gpu::D3DCMP_LESS},
                                                     {"Equal", gpu::D3DCMP_EQUAL},
                                                     {"LessEqual", gpu::D3DCMP_LESSEQUAL},
                                                     {"Greater", gpu::D3DCMP_GREATER},
                                                     {"NotEqual", gpu::D3DCMP_NOTEQUAL},
                                                     {"GreaterEqual", gpu::D3DCMP_GREATEREQUAL},
                                                     {"Always", gpu::D3DCMP_ALWAYS}}};
constexpr std::array<StateConstant, 11> kBlends{{{"Zero", gpu::D3DBLEND_ZERO},
                                                 {"One", gpu::D3DBLEND_ONE},
                                                 {"SrcColor", gpu::D3DBLEND_SRCCOLOR},
                                                 {"InvSrcColor", gpu::D3DBLEND_INVSRCCOLOR},
                                                 {"SrcAlpha", gpu::D3DBLEND_SRCALPHA},
                                                 {"InvSrcAlpha", gpu::D3DBLEND_INVSRCALPHA},
                                                 {"DestAlpha", gpu::D3DBLEND_DESTALPHA},
                                                 {"InvDestAlpha", gpu::D3DBLEND_INVDESTALPHA},
                                                 {"DestColor", gpu::D3DBLEND_DESTCOLOR},
                                                 {"InvDestColor", gpu::D3DBLEND_INVDESTCOLOR},
                                                 {"SrcAlphaSat", gpu::D3DBLEND_SRCALPHASAT}}};
constexpr std::array<StateConstant, 5> kBlendOps{{{"Add", gpu::D3DBLENDOP_ADD},
                                                  {"Subtract", gpu::D3DBLENDOP_SUBTRACT},
                                                  {"RevSubtract", gpu::D3DBLENDOP_REVSUBTRACT},
                                                  {"Min", gpu::D3DBLENDOP_MIN},
                                                  {"Max", gpu::D3DBLENDOP_MAX}}};
// The parser joins terms with OR, so a file can write Red | Green | Blue to leave alpha unwritten.
// With the Direct3D 9 values 1, 2 and 4 that makes 7.
constexpr std::array<StateConstant, 4> kColorChannels{{{"Red", gpu::D3DCOLORWRITEENABLE_RED},
                                                       {"Green", gpu::D3DCOLORWRITEENABLE_GREEN},
                                                       {"Blue", gpu::D3DCOLORWRITEENABLE_BLUE},
                                                       {"Alpha", gpu::D3DCOLORWRITEENABLE_ALPHA}}};
// 'None' is also a cull mode, with a constant of its own. Names can overlap between tables because
// parseValue searches just the one that belongs to the state being set.
constexpr std::array<StateConstant, 4> kFilters{{{"None", gpu::D3DTEXF_NONE},
                                                 {"Point", gpu::D3DTEXF_POINT},
                                                 {"Linear", gpu::D3DTEXF_LINEAR},
                                                 {"Anisotropic", gpu::D3DTEXF_ANISOTROPIC}}};
constexpr std::array<StateConstant, 5> kAddresses{{{"Wrap", gpu::D3DTADDRESS_WRAP},
                                                   {"Mirror", gpu::D3DTADDRESS_MIRROR},
                                                   {"Clamp", gpu::D3DTADDRESS_CLAMP},
                                                   {"Border", gpu::D3DTADDRESS_BORDER},
                                                   {"MirrorOnce", gpu::D3DTADDRESS_MIRRORONCE}}};

// An empty list, as for AlphaRef, means the state has no value names of its own: AlphaRef = 128 is
// taken as a number, while AlphaRef = Less is an unknown value. The array size counts the rows, so
// a row added without raising it does not compile.
constexpr std::array<StateDefinition, 13> kRenderStates{{
    {"ZEnable", gpu::D3DRS_ZENABLE, kBooleans},
    {"FillMode", gpu::D3DRS_FILLMODE, kFillModes},
    {"ZWriteEnable", gpu::D3DRS_ZWRITEENABLE, kBooleans},
    {"AlphaTestEnable", gpu::D3DRS_ALPHATESTENABLE, kBooleans},
    {"SrcBlend", gpu::D3DRS_SRCBLEND, kBlends},
    {"DestBlend", gpu::D3DRS_DESTBLEND, kBlends},
    {"CullMode", gpu::D3DRS_CULLMODE, kCullModes},
    {"ZFunc", gpu::D3DRS_ZFUNC, kComparisons},
    {"AlphaRef", gpu::D3DRS_ALPHAREF, {}},
    {"AlphaFunc", gpu::D3DRS_ALPHAFUNC, kComparisons},
    {"AlphaBlendEnable", gpu::D3DRS_ALPHABLENDENABLE, kBooleans},
    {"ColorWriteEnable", gpu::D3DRS_COLORWRITEENABLE, kColorChannels},
    {"BlendOp", gpu::D3DRS_BLENDOP, kBlendOps},
}};

// Kept apart from the render states, so AddressU directly in a pass is an unknown render state; it
// is accepted only in the braces of a sampler.
constexpr std::array<StateDefinition, 8> kSamplerStates{{
    {"AddressU", gpu::D3DSAMP_ADDRESSU, kAddresses},
    {"AddressV", gpu::D3DSAMP_ADDRESSV, kAddresses},
    {"AddressW", gpu::D3DSAMP_ADDRESSW, kAddresses},
    {"BorderColor", gpu::D3DSAMP_BORDERCOLOR, {}},
    {"MagFilter", gpu::D3DSAMP_MAGFILTER, kFilters},
    {"MinFilter", gpu::D3DSAMP_MINFILTER, kFilters},
    {"MipFilter", gpu::D3DSAMP_MIPFILTER, kFilters},
    {"MaxAnisotropy", gpu::D3DSAMP_MAXANISOTROPY, {}},
}};

// N lets one search serve both tables, whose sizes differ. The pointer returned is into a table of
// static storage, so it stays valid for the whole run and the caller must not free it.
template <std::size_t N>
const StateDefinition* findIn(const std::array<StateDefinition, N>& table, std::string_view name) {
    for (const StateDefinition& definition : table) {
        if (equalsIgnoringCase(definition.name, name))
            return &definition;
    }
    return nullptr;
}

} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Settles the sizes first, so that b[i] below stays in range.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Without the cast a byte above 127 would be negative where char is signed, and tolower is
        // undefined for negative values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

const StateDefinition* findRenderState(std::string_view name) {
    return findIn(kRenderStates, name);
}

const StateDefinition* findSamplerState(std::string_view name) {
    return findIn(kSamplerStates, name);
}

} // namespace fx
