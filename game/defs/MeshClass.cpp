/*
 * Collects the parts, colliders and mass of a mesh class, which can grow over several calls. The
 * mass starts at zero and follows the colliders.
 */
#include "game/defs/MeshClass.h"

#include "game/collision/RecomputeMass.h"

#include <iterator>
#include <utility>

namespace trelis {

MeshClass::MeshClass(std::string name) : name_(std::move(name)) {
    dMassSetZero(&mass_);
}

void MeshClass::appendParts(std::vector<MeshPart> parts) {
    parts_.insert(parts_.end(), std::make_move_iterator(parts.begin()),
                  std::make_move_iterator(parts.end()));
}

void MeshClass::appendColliders(ColliderList colliders) {
    colliders_.insert(colliders_.end(), std::make_move_iterator(colliders.begin()),
                      std::make_move_iterator(colliders.end()));
    // Starts over from the full list, so anything given to addMass before is lost and must be
    // added again.
    recomputeMass(colliders_, mass_);
}

void MeshClass::addMass(const dMass& mass) {
    dMassAdd(&mass_, &mass);
}

} // namespace trelis
