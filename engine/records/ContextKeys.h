#pragma once

#include <string_view>

// The keys under which the engine's contexts stand in the ContextRegistry.
// "phys" and "input" are defined but never registered.
namespace trelis::contextKey {

inline constexpr std::string_view render = "render";
inline constexpr std::string_view vis = "vis";
inline constexpr std::string_view coll = "coll";
inline constexpr std::string_view phys = "phys";
inline constexpr std::string_view input = "input";
inline constexpr std::string_view portal = "portal";
inline constexpr std::string_view dynavb = "dynavb";

} // namespace trelis::contextKey
