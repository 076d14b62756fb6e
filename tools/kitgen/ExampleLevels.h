#pragma once

#include "tools/kitgen/KitCatalogue.h"
#include "tools/kitgen/TrackLevel.h"

namespace kitgen {

// examples/medium.lua: a figure-of-eight circuit of about fifty linked pieces through a
// crossing, over a bridge, with a spur from a T-junction under the bridge to a platform, and
// things along it.
TrackLevel mediumExample(const KitCatalogue& catalogue);

// examples/small.lua: seven linked pieces from a start along a straight, round a left turn made
// from the mirrored curve, up a ramp, over a bridge and down a ramp driven backwards, with four
// things on them.
TrackLevel smallExample(const KitCatalogue& catalogue);

// A level for benchmarks: `chains` rows of `chainLength` linked straights, one thing on each.
TrackLevel largeExample(const KitCatalogue& catalogue, int chains, int chainLength);

} // namespace kitgen
