#pragma once

#include "tools/kitgen/KitClass.h"

#include <vector>

namespace kitgen {

// The movable things: crate, barrel, traffic cone, lamp post and a stack of tyres. Each stands
// on its origin (y = 0 is the ground it rests on).
std::vector<KitClass> thingClasses();

} // namespace kitgen
