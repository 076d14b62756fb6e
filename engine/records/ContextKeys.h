#pragma once

#include <string_view>

namespace trelis {

class CollisionContext;
class DynamicVBManager;
class PortalContext;
class RenderContext;
class VisibilityContext;

// A key of the ContextRegistry: the name an object stands under and the object's type.
template <class T> struct ContextKey { std::string_view name; };

} // namespace trelis

// The keys under which the engine's contexts stand in the ContextRegistry.
// "phys" and "input" are defined but never registered.
namespace trelis::contextKey {

inline constexpr ContextKey<RenderContext> render{"render"};
inline constexpr ContextKey<VisibilityContext> vis{"vis"};
inline constexpr ContextKey<CollisionContext> coll{"coll"};
inline constexpr ContextKey<void> phys{"phys"};
inline constexpr ContextKey<void> input{"input"};
inline constexpr ContextKey<PortalContext> portal{"portal"};
inline constexpr ContextKey<DynamicVBManager> dynavb{"dynavb"};

} // namespace trelis::contextKey
