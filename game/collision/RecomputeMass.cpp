/*
 * Clears the total before the colliders add to it, so nothing of its earlier value remains.
 */
#include "game/collision/RecomputeMass.h"

namespace trelis {

void recomputeMass(const ColliderList& colliders, dMass& mass) {
    dMassSetZero(&mass);
    for (const auto& collider : colliders) {
        collider->addMass(mass, 1.0);
    }
}

} // namespace trelis
