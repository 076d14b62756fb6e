#pragma once

#include "tools/kitgen/MeshBuilder.h"

#include <vector>

namespace kitgen {

// A point of a path with the frame a cross-section is laid out in: x along `right`, y along `up`.
struct PathFrame {
    math::Vector3 position;
    math::Vector3 forward;
    math::Vector3 right;
    math::Vector3 up;
    float distance = 0.0f; // along the path from its start
};

// Straight along +z.
std::vector<PathFrame> straightPath(float length, int segments);
// A quarter circle turning right (from heading +z to heading +x) around the centre (radius, 0, 0).
std::vector<PathFrame> rightArcPath(float radius, int segments);
// Along +z, rising by `rise` with a smooth (zero-slope) start and end.
std::vector<PathFrame> rampPath(float length, float rise, int segments);

// One edge of a cross-section from (ax, ay) to (bx, by), facing (nx, ny). On a deck edge the
// texture's u runs across the edge (from across0 at a to across1 at b) and v along the path;
// on a side edge u runs along the path and v across. `period` is the path length of one repeat.
struct ProfileEdge {
    float ax, ay, bx, by;
    float nx, ny;
    int material;
    bool deck;
    float across0, across1;
    float period;
};

// Sweeps the edges along the path. With `fitRepeats` every period is stretched so that a whole
// number of repeats fits the path, so markings line up with the next piece.
void sweepProfile(MeshBuilder& mesh, const std::vector<PathFrame>& path,
                  const std::vector<ProfileEdge>& edges, bool fitRepeats);

// Closes the cross-section at the frame with convex polygons given in (x, y) cross-section
// coordinates, facing along the frame's forward axis when `front` is true, else against it.
void addCap(MeshBuilder& mesh, const PathFrame& frame,
            const std::vector<std::vector<std::array<float, 2>>>& polygons, bool front,
            float repeatsPerUnit);

} // namespace kitgen
