/*
 * Compares the pairs found by CollisionPairs with those of ODE's own space pass, used as the
 * reference, on a random population that moves between frames. A second test covers rays, where
 * overlapping bounds are not enough and the segment itself must meet the box. Both passes report
 * through the same callback into a PairLog.
 */
#include "game/collision/CollisionPairs.h"

#include "resource/OdeRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<dGeomID, dGeomID>;

struct PairLog {
    std::vector<Pair> pairs;

    static void record(void* data, dGeomID o1, dGeomID o2) {
        // Puts the lower handle first, so a pair is the same entry whichever geom the pass names
        // first.
        static_cast<PairLog*>(data)->pairs.push_back(std::minmax(o1, o2));
    }

    std::vector<Pair> sorted() const {
        std::vector<Pair> s = pairs;
        std::sort(s.begin(), s.end());
        return s;
    }
};

// Spheres, boxes and simple spaces holding a box, with the program's bits and ODE's
// defaults mixed, some disabled, scattered so that many boxes overlap.
class Population {
public:
    explicit Population(dSpaceID space) : space_(space) {
        const unsigned long categories[] = {1, 2, 64, 128, ~0ul};
        const unsigned long collides[] = {0, 0, 0, 128, 67, 1, ~0ul};
        for (int i = 0; i < 300; ++i) {
            dGeomID geom;
            switch (i % 3) {
            case 0:
                geom = dCreateSphere(space_, size());
                break;
            case 1:
                geom = dCreateBox(space_, size(), size(), size());
                break;
            default: {
                const dSpaceID inner = dSimpleSpaceCreate(space_);
                dSpaceSetCleanup(inner, 1);
                dCreateBox(inner, size(), size(), size());
                // To ODE a space is also a geom, so the outer pass reports the inner space and not
                // the box in it.
                geom = reinterpret_cast<dGeomID>(inner);
            }
            }
            dGeomSetCategoryBits(geom, categories[pick(std::size(categories))]);
            dGeomSetCollideBits(geom, collides[pick(std::size(collides))]);
            // Disables 18 of the 300 geoms, starting with the first, so that the handling of
            // disabled geoms is compared too.
            if (i % 17 == 0) {
                dGeomDisable(geom);
            }
            geoms_.push_back(geom);
        }
        scatter();
    }

    // Moves every geom (the boxes inside spaces, for the spaces) to a new random place.
    void scatter() {
        for (dGeomID geom : geoms_) {
            // ODE gives a space no position of its own, so the box inside is moved and the space's
            // bounds follow it.
            const dGeomID placed =
                dGeomIsSpace(geom) ? dSpaceGetGeom(reinterpret_cast<dSpaceID>(geom), 0) : geom;
            dGeomSetPosition(placed, coordinate(), coordinate(), coordinate());
        }
    }

private:
    double size() { return std::uniform_real_distribution<double>(0.5, 6)(random_); }
    double coordinate() { return std::uniform_real_distribution<double>(0, 40)(random_); }
    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    dSpaceID space_;
    // The fixed seed repeats the same draws on each run, so a failure can be reproduced.
    std::mt19937 random_{7};
    std::vector<dGeomID> geoms_;
};

} // namespace

TEST(CollisionPairs, ReportsEachPairOfOdesOwnPassExactlyOnce) {
    trelis::ensureOdeInitialised();
    const dSpaceID space = dHashSpaceCreate(nullptr);
    dSpaceSetCleanup(space, 1);
    Population population(space);
    // One object serves all three frames, so anything it keeps from a pass must still give right
    // results after the geoms have moved.
    trelis::CollisionPairs pairs;

    for (int frame = 0; frame < 3; ++frame) {
        PairLog reference, found;
        dSpaceCollide(space, &reference, &PairLog::record);
        pairs.collide(space, &found, &PairLog::record);

        const std::vector<Pair> expected = reference.sorted();
        const std::vector<Pair> actual = found.sorted();
        // Without enough pairs, two nearly empty lists would agree and prove little.
        ASSERT_GT(expected.size(), 50u) << "the population should overlap a lot";
        // In a sorted list equal pairs are neighbours, so this search finds any repeat.
        EXPECT_EQ(std::adjacent_find(actual.begin(), actual.end()), actual.end()) << "a pair twice";
        EXPECT_EQ(actual, expected) << "frame " << frame;
        population.scatter();
    }
    // Cleanup is switched on for this space and the inner ones, so this also destroys the geoms
    // they hold.
    dSpaceDestroy(space);
}

// A ray pairs with a box only where its segment meets the box, though their boxes overlap.
TEST(CollisionPairs, ARayPairsOnlyWithBoxesItsSegmentMeets) {
    trelis::ensureOdeInitialised();
    struct Case {
        const char* what;
        dReal start[3];
        dReal direction[3];
        bool pairs;
    };
    // The box spans -1 to 1 on each axis. The ray past the corner runs from (-6, -3) to about
    // (1.07, 4.07), so its bounds cover the box, yet at x = -1 it is already at y = 2. Touching a
    // face and starting inside both count as meeting.
    const Case cases[] = {
        {"through the middle", {-5, 0, 0}, {1, 0, 0}, true},
        {"past a corner, inside the ray's box", {-6, -3, 0}, {1, 1, 0}, false},
        {"along a face", {-5, 1, 0}, {1, 0, 0}, true},
        {"starting inside", {0, 0, 0}, {0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const dSpaceID space = dHashSpaceCreate(nullptr);
        dSpaceSetCleanup(space, 1);
        const dGeomID box = dCreateBox(space, 2, 2, 2);
        // The ray keeps ODE's default bits, which accept every category, so the pair depends on
        // geometry alone.
        dGeomSetCollideBits(box, 0);
        const dGeomID ray = dCreateRay(space, 10);
        dGeomRaySet(ray, c.start[0], c.start[1], c.start[2], c.direction[0], c.direction[1],
                    c.direction[2]);
        PairLog found;
        trelis::CollisionPairs().collide(space, &found, &PairLog::record);
        EXPECT_EQ(found.pairs.size(), c.pairs ? 1u : 0u);
        dSpaceDestroy(space);
    }
}
