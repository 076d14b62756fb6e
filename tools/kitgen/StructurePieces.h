#pragma once

#include "tools/kitgen/KitClass.h"

#include <vector>

namespace kitgen {

// Pieces around the roads: a concrete barrier wall, a 16 x 16 platform with openings for roads
// on all four sides, and a stackable pillar.
std::vector<KitClass> structureClasses();

} // namespace kitgen
