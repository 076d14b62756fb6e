#pragma once

#include <cstdint>

// ODE category and collide bits of the program's geoms. A pair is tested only when the
// category of one meets the collide bits of the other, so only the pick ray pairs with
// anything: statics, things and tag spheres never pair with each other.
namespace trelis::collisionBits {

inline constexpr std::uint32_t staticCategory = 1;
inline constexpr std::uint32_t thingCategory = 2;
inline constexpr std::uint32_t tagSphereCategory = 64;
inline constexpr std::uint32_t tagSphereCollide = 128;
inline constexpr std::uint32_t pickRayCategory = 128;
inline constexpr std::uint32_t pickRayCollide = staticCategory | thingCategory | tagSphereCategory;

} // namespace trelis::collisionBits
