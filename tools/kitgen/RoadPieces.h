#pragma once

#include "tools/kitgen/KitClass.h"

#include <vector>

namespace kitgen {

// The road pieces: straight, start line, 90-degree curve, ramp, T-junction, crossing, bridge.
// All share one cross-section (asphalt 6 wide, kerbs 1 wide and 0.15 high, a 0.5 deep slab),
// so any exit meets any entry without a step.
std::vector<KitClass> roadClasses();

} // namespace kitgen
