#pragma once

// The effect parameter names shared by the program and the effect files in "fx/".
// The render context sets the first three on "_global.fx" (effects see them through
// the effect pool when they declare them shared); the others are set per renderable.
// The last six are defined for effect files but bound by nothing, so effects that
// declare them keep their declared defaults.
namespace trelis::effectParameter {

inline constexpr const char* mView = "mView";
inline constexpr const char* mProjection = "mProjection";
inline constexpr const char* vEye = "vEye";
inline constexpr const char* mWorld = "mWorld";
inline constexpr const char* tBase = "tBase";
inline constexpr const char* vColor = "vColor";
inline constexpr const char* dwCull = "dwCull";

inline constexpr const char* mProj = "mProj";
inline constexpr const char* mWorldViewProj = "mWorldViewProj";
inline constexpr const char* vLightDir = "vLightDir";
inline constexpr const char* vLightPos = "vLightPos";
inline constexpr const char* fBlend = "fBlend";
inline constexpr const char* fBlendC = "fBlendC";

} // namespace trelis::effectParameter
