/*
 * Places each tag that no made link uses in the world and reports the pairs that meet. A tag is
 * compared with those already in the grid before it is added itself, so a pair is seen once and
 * the static that comes earlier in the file is named first. The links must be the ones checkLinks
 * returned, as a tag named only by a dropped link still counts as free.
 */
#include "editor/checks/CheckSteps.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace trelis {

namespace {

// A free tag in the world.
struct FreeTag {
    // Both names are borrowed from the static's record and its class, which must outlive the grid.
    const std::string* staticName;
    const std::string* tagName;
    math::Vector3 position;
    math::Vector3 up;
    math::Vector3 forward;
};

// The free tags, bucketed by cubes of the grid so each lookup reads its 27 neighbours only.
class TagGrid {
public:
    explicit TagGrid(float cell) : cell_(cell) {}

    // The tags already added that lie within reach of position, then adds tag.
    template <class Visit> void visitNear(const FreeTag& tag, const Visit& visit) {
        const Cell centre = cellOf(tag.position);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dz = -1; dz <= 1; ++dz) {
                    const auto found = cells_.find({centre.x + dx, centre.y + dy, centre.z + dz});
                    if (found == cells_.end()) {
                        continue;
                    }
                    // Passes on everything in the cell, which can lie almost two cell widths away
                    // along an axis, so the visitor has to test the distance itself.
                    for (const FreeTag& other : found->second) {
                        visit(other);
                    }
                }
            }
        }
        cells_[centre].push_back(tag);
    }

private:
    struct Cell {
        long long x, y, z;
        bool operator==(const Cell&) const = default;
    };
    struct CellHash {
        std::size_t operator()(const Cell& c) const {
            // Different cells may share a hash; operator== then tells them apart, so a collision
            // costs time but does not mix up tags.
            return std::hash<long long>()(c.x * 73856093LL ^ c.y * 19349663LL ^ c.z * 83492791LL);
        }
    };

    Cell cellOf(const math::Vector3& p) const {
        // Rounds down rather than towards zero: with cells of width 1, -0.3 falls in cell -1 and
        // 0.3 in cell 0. A bare cast would put both in cell 0 and make it twice as wide as the
        // others.
        return {static_cast<long long>(std::floor(p.x / cell_)),
                static_cast<long long>(std::floor(p.y / cell_)),
                static_cast<long long>(std::floor(p.z / cell_))};
    }

    float cell_;
    std::unordered_map<Cell, std::vector<FreeTag>, CellHash> cells_;
};

} // namespace

void checkOpenJoints(const LevelIndex& level, const std::vector<const LinkRecord*>& links,
                     const CheckTolerances& tolerances, Problems& problems) {
    std::unordered_set<std::string> linked;
    for (const LinkRecord* const link : links) {
        linked.insert(link->e1name + '\0' + link->tag1name);
        linked.insert(link->e2name + '\0' + link->tag2name);
    }
    // A cell must be at least as wide as the reach, or a match could lie beyond the neighbouring
    // cells. The default reach of 0.01 gives max(1, 0.02) = 1; a reach of 3 would give cells of 6.
    TagGrid grid(std::max(1.0f, 2.0f * tolerances.jointPosition));
    for (const StaticRecord& record : level.records().statics) {
        const LevelIndex::Static& placed = *level.findStatic(record.name);
        // Passes over later records of a repeated name, and statics that have no tags or no usable
        // place in the world.
        if (placed.record != &record || !placed.staticClass || !placed.world) {
            continue;
        }
        for (const auto& [name, tag] : placed.staticClass->tags()) {
            if (linked.count(record.name + '\0' + name)) {
                continue;
            }
            // Vectors are rows here, so the tag's own matrix comes first and the static's second.
            // Rows 1 and 2 of the product are the y and z axes and are normalized, since a scaled
            // static would otherwise distort the cosines below.
            const math::Matrix world = tag.matrix * *placed.world;
            const FreeTag free{&record.name, &name, world.row3(3),
                               math::vec3Normalize(world.row3(1)),
                               math::vec3Normalize(world.row3(2))};
            grid.visitNear(free, [&](const FreeTag& other) {
                // Tags of one static never pair up. The default cosine of 0.9999 lets the axes
                // differ by about 0.8 degrees.
                if (*other.staticName == record.name ||
                    math::length(free.position - other.position) > tolerances.jointPosition ||
                    std::fabs(math::dot(free.up, other.up)) < tolerances.jointAxisCosine ||
                    std::fabs(math::dot(free.forward, other.forward)) <
                        tolerances.jointAxisCosine) {
                    return;
                }
                problems.push_back({ProblemKind::openJoint,
                                    Severity::warning,
                                    {*other.staticName, record.name},
                                    {*other.tagName, name},
                                    "tag " + quoted(*other.tagName) + " of " +
                                        quoted(*other.staticName) + " and tag " + quoted(name) +
                                        " of " + quoted(record.name) + " meet but are not linked"});
            });
        }
    }
}

} // namespace trelis
