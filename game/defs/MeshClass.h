#pragma once

#include "game/collision/ColliderDef.h"
#include "game/defs/MeshPart.h"

#include <ode/mass.h>

#include <string>
#include <vector>

namespace trelis {

// The class of a thing or a car part: its name (also the base name of its render mesh and
// default collision mesh, name + ".x"), the parts it is drawn with, its collision shapes
// (none: the collision mesh of the same name) and the mass summed from them at density 1.
class MeshClass {
public:
    explicit MeshClass(std::string name);
    MeshClass(const MeshClass&) = delete;
    MeshClass& operator=(const MeshClass&) = delete;
    virtual ~MeshClass() = default;

    const std::string& name() const { return name_; }
    const std::vector<MeshPart>& parts() const { return parts_; }
    const ColliderList& colliders() const { return colliders_; }
    const dMass& mass() const { return mass_; }

    void appendParts(std::vector<MeshPart> parts);
    // Appends the colliders and computes the mass again from all of them.
    void appendColliders(ColliderList colliders);
    // Adds a mass that no collider stands for (a car's chassis).
    void addMass(const dMass& mass);

private:
    std::string name_;
    std::vector<MeshPart> parts_;
    ColliderList colliders_;
    dMass mass_;
};

} // namespace trelis
