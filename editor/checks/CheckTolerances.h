#pragma once

namespace trelis {

// How close placements must be to count as the same. Saved files round every number to six
// significant digits, so a placement read back lies a little off where the editor had it.
struct CheckTolerances {
    // A static's stored position may lie this far (world units) from where its link puts it,
    // plus this fraction of the position's largest coordinate.
    float position = 0.01f;
    float relativePosition = 1e-5f;
    // Each element of its stored axes may differ by this much.
    float axis = 0.001f;
    // Two free tags meet when their positions lie this close and their y and z axes are
    // parallel (either way round, as flips can turn them) to this cosine.
    float jointPosition = 0.01f;
    float jointAxisCosine = 0.9999f;
};

} // namespace trelis
