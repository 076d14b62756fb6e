#pragma once

namespace trelis {
class Level;
}

namespace trelis::bench {

// One pass over the level's statics multiplying each one's local by its world matrix (the
// least a frame can do per static), timed: the seconds it took. The baseline of the editor
// benchmarks' frame, pick, drag and snap rows.
double touchStatics(Level& level);

} // namespace trelis::bench
