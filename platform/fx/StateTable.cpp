#include "platform/fx/StateTable.h"

#include <array>
#include <cctype>

namespace fx {

namespace {

constexpr std::array<StateConstant, 2> kBooleans{{{"false", 0}, {"true", 1}}};
constexpr std::array<StateConstant, 3> kCullModes{{{"None", 1}, {"CW", 2}, {"CCW", 3}}};
constexpr std::array<StateConstant, 3> kFillModes{{{"Point", 1}, {"Wireframe", 2}, {"Solid", 3}}};
constexpr std::array<StateConstant, 8> kComparisons{{{"Never", 1},
                                                     {"Less", 2},
                                                     {"Equal", 3},
                                                     {"LessEqual", 4},
                                                     {"Greater", 5},
                                                     {"NotEqual", 6},
                                                     {"GreaterEqual", 7},
                                                     {"Always", 8}}};
constexpr std::array<StateConstant, 11> kBlends{{{"Zero", 1},
                                                 {"One", 2},
                                                 {"SrcColor", 3},
                                                 {"InvSrcColor", 4},
                                                 {"SrcAlpha", 5},
                                                 {"InvSrcAlpha", 6},
                                                 {"DestAlpha", 7},
                                                 {"InvDestAlpha", 8},
                                                 {"DestColor", 9},
                                                 {"InvDestColor", 10},
                                                 {"SrcAlphaSat", 11}}};
constexpr std::array<StateConstant, 5> kBlendOps{
    {{"Add", 1}, {"Subtract", 2}, {"RevSubtract", 3}, {"Min", 4}, {"Max", 5}}};
constexpr std::array<StateConstant, 4> kColorChannels{{{"Red", 1}, {"Green", 2}, {"Blue", 4}, {"Alpha", 8}}};
constexpr std::array<StateConstant, 4> kFilters{{{"None", 0}, {"Point", 1}, {"Linear", 2}, {"Anisotropic", 3}}};
constexpr std::array<StateConstant, 5> kAddresses{
    {{"Wrap", 1}, {"Mirror", 2}, {"Clamp", 3}, {"Border", 4}, {"MirrorOnce", 5}}};

// Device state numbers: the render states (D3DRS_*) and sampler states (D3DSAMP_*).
constexpr std::array<StateDefinition, 13> kRenderStates{{
    {"ZEnable", 7, kBooleans},
    {"FillMode", 8, kFillModes},
    {"ZWriteEnable", 14, kBooleans},
    {"AlphaTestEnable", 15, kBooleans},
    {"SrcBlend", 19, kBlends},
    {"DestBlend", 20, kBlends},
    {"CullMode", 22, kCullModes},
    {"ZFunc", 23, kComparisons},
    {"AlphaRef", 24, {}},
    {"AlphaFunc", 25, kComparisons},
    {"AlphaBlendEnable", 27, kBooleans},
    {"ColorWriteEnable", 168, kColorChannels},
    {"BlendOp", 171, kBlendOps},
}};

constexpr std::array<StateDefinition, 8> kSamplerStates{{
    {"AddressU", 1, kAddresses},
    {"AddressV", 2, kAddresses},
    {"AddressW", 3, kAddresses},
    {"BorderColor", 4, {}},
    {"MagFilter", 5, kFilters},
    {"MinFilter", 6, kFilters},
    {"MipFilter", 7, kFilters},
    {"MaxAnisotropy", 10, {}},
}};

template <std::size_t N>
const StateDefinition* findIn(const std::array<StateDefinition, N>& table, std::string_view name)
{
    for (const StateDefinition& definition : table) {
        if (equalsIgnoringCase(definition.name, name))
            return &definition;
    }
    return nullptr;
}

} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

const StateDefinition* findRenderState(std::string_view name)
{
    return findIn(kRenderStates, name);
}

const StateDefinition* findSamplerState(std::string_view name)
{
    return findIn(kSamplerStates, name);
}

} // namespace fx
