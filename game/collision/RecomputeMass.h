#pragma once

#include "game/collision/ColliderDef.h"

namespace trelis {

// mass = the sum of the colliders' masses at density 1, in list order (zero for none).
void recomputeMass(const ColliderList& colliders, dMass& mass);

} // namespace trelis
