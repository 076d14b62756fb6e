#pragma once

#include "game/collision/SphereGeomComponent.h"

#include <memory>

namespace trelis {

// The pick sphere of a static's tag: radius 2 at the tag's frame, following the static's
// world transform (parent) directly in the collision context's space, with the tag sphere
// bits and owner (the tag slot) as the handle's owner. Inactive until enabled. The sphere
// shares tagMatrix (the class tag's), which must outlive it.
std::unique_ptr<SphereGeomComponent> createTagSphere(const math::Matrix& parent,
                                                     const math::Matrix& tagMatrix, void* owner);
std::unique_ptr<SphereGeomComponent>
createTagSphere(const math::Matrix& parent, const math::Matrix&& tagMatrix, void* owner) = delete;

} // namespace trelis
