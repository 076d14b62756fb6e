/*
 * Makes swept meshes in two stages: a path function yields frames from start to end, then
 * sweepProfile and addCap place cross-section points in them as position + right * x + up * y. The
 * path functions all finish with measure, which fills in the distances that sweepProfile turns
 * into texture repeats. The frame axes have unit length, so a cross-section keeps its size along
 * the path. sweepProfile selects a material for each edge, whereas addCap relies on the one
 * already in use.
 */
#include "tools/kitgen/Sweep.h"

#include <cmath>
#include <numbers>

namespace kitgen {

using math::Vector3;

namespace {

// Adds up the straight chords between frames, so a curve measures a little short: a quarter circle
// of radius 8 in one segment gives about 11.31 instead of 12.57. The first frame keeps the 0 it
// was built with.
void measure(std::vector<PathFrame>& path) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        path[i].distance =
            path[i - 1].distance + math::length(path[i].position - path[i - 1].position);
    }
}

} // namespace

std::vector<PathFrame> straightPath(float length, int segments) {
    std::vector<PathFrame> path;
    // Both ends are included, which gives segments + 1 frames. At least one segment is required,
    // because t divides by the count.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        path.push_back({{0, 0, length * t}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0.0f});
    }
    measure(path);
    return path;
}

std::vector<PathFrame> rightArcPath(float radius, int segments) {
    std::vector<PathFrame> path;
    for (int i = 0; i <= segments; ++i) {
        const float angle =
            0.5f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const Vector3 forward{s, 0, c};
        // `right` points at the centre, so a cross-section point at x travels on a circle of
        // radius - x. Keep x below the radius, or the surface folds over at the centre.
        path.push_back(
            {{radius - radius * c, 0, radius * s}, forward, {c, 0, -s}, {0, 1, 0}, 0.0f});
    }
    measure(path);
    return path;
}

std::vector<PathFrame> rampPath(float length, float rise, int segments) {
    std::vector<PathFrame> path;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float height = rise * t * t * (3.0f - 2.0f * t);
        // This is the derivative of the height above with respect to z. For length 8 and rise 2,
        // halfway gives height 1 and slope 0.375, against an average of 0.25.
        const float slope = rise * 6.0f * t * (1.0f - t) / length;
        const Vector3 forward = math::vec3Normalize({0, slope, 1});
        const Vector3 right{1, 0, 0};
        // Before scaling, the cross product is (0, 1, -slope), so `up` leans back on a climb;
        // swapping the operands would point it down.
        path.push_back(
            {{0, height, length * t}, forward, right, math::cross(forward, right), 0.0f});
    }
    measure(path);
    return path;
}

void sweepProfile(MeshBuilder& mesh, const std::vector<PathFrame>& path,
                  const std::vector<ProfileEdge>& edges, bool fitRepeats) {
    const float total = path.back().distance;
    for (const ProfileEdge& e : edges) {
        float period = e.period;
        if (fitRepeats) {
            // Rounds to a whole number of repeats, but at least one: a path of 8 with period 3
            // gets 3 repeats of about 2.667, and with period 20 a single one of 8.
            period = total / std::max(1.0f, std::round(total / e.period));
        }
        // Edges get vertices of their own, two per frame, so neighbouring edges share no normals
        // and the crease between them stays sharp.
        std::vector<std::vector<MeshVertex>> grid;
        for (const PathFrame& f : path) {
            const Vector3 normal = math::vec3Normalize(f.right * e.nx + f.up * e.ny);
            const float along = f.distance / period;
            auto vertex = [&](float x, float y, float across) {
                const TexCoord uv = e.deck ? TexCoord{across, along} : TexCoord{along, across};
                return MeshVertex{f.position + f.right * x + f.up * y, normal, uv};
            };
            grid.push_back({vertex(e.ax, e.ay, e.across0), vertex(e.bx, e.by, e.across1)});
        }
        mesh.useMaterial(e.material);
        mesh.addGrid(grid);
    }
}

void addCap(MeshBuilder& mesh, const PathFrame& frame,
            const std::vector<std::vector<std::array<float, 2>>>& polygons, bool front,
            float repeatsPerUnit) {
    const Vector3 outward = front ? frame.forward : -frame.forward;
    for (const auto& polygon : polygons) {
        std::vector<int> index;
        for (const auto& [x, y] : polygon) {
            const Vector3 p = frame.position + frame.right * x + frame.up * y;
            index.push_back(
                mesh.addVertex({p, outward, {x * repeatsPerUnit, -y * repeatsPerUnit}}));
        }
        // A fan around the first corner turns n corners into n - 2 triangles. Writing i + 1 < size
        // instead of i < size - 1 keeps the unsigned count from wrapping on an empty polygon.
        for (std::size_t i = 1; i + 1 < index.size(); ++i) {
            mesh.addTriangle(index[0], index[i], index[i + 1], outward);
        }
    }
}

} // namespace kitgen
