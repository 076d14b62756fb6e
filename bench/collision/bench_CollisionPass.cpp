// One frame's collision pass over a level of road statics, their tag spheres and things,
// with the editor's pick ray: the collision context's pass against ODE's own pass over the
// same hash space. Both report how many geoms the ray was paired with and how many it
// touches per frame, averaged over the ray's aims, so they are seen to find the same pairs.

#include "bench/collision/PickScene.h"
#include "game/collision/CollisionListener.h"

#include <benchmark/benchmark.h>

#include <array>
#include <optional>

namespace {

using trelis::bench::PickScene;
using trelis::bench::RayHitCounter;

// What the collision context does for each pair ODE reports: descends into spaces and tells
// the listeners of the first geom, then those of the second.
void odeNearCallback(void* data, dGeomID o1, dGeomID o2) {
    if (dGeomIsSpace(o1) || dGeomIsSpace(o2)) {
        dSpaceCollide2(o1, o2, data, &odeNearCallback);
        return;
    }
    trelis::GeomHandle* h1 = trelis::GeomHandle::of(o1);
    trelis::GeomHandle* h2 = trelis::GeomHandle::of(o2);
    if (!h1 || !h2) {
        return;
    }
    for (trelis::CollisionListener* listener : h1->listeners()) {
        listener->onContact(*h1, *h2);
    }
    for (trelis::CollisionListener* listener : h2->listeners()) {
        listener->onContact(*h2, *h1);
    }
}

// Runs frames with the ray on the next aim each time; the counts of every aim, which the same
// aim must give on each visit, become the counters.
template <class Pass> void pickFrames(benchmark::State& state, Pass pass) {
    PickScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::array<std::optional<RayHitCounter::Counts>, PickScene::aimCount> perAim;
    auto frame = [&](int aim) {
        scene.aim(aim);
        scene.counter().reset();
        pass(scene);
        auto& seen = perAim[static_cast<std::size_t>(aim)];
        if (seen && *seen != scene.counter().counts()) {
            return false;
        }
        seen = scene.counter().counts();
        return true;
    };

    int aim = 0;
    for (auto _ : state) {
        if (!frame(aim)) {
            state.SkipWithError("one aim of the ray gave different pairs on two frames");
            break;
        }
        aim = (aim + 1) % PickScene::aimCount;
    }
    // Aims the timed frames did not reach, so that every run's counters cover the same aims.
    for (int i = 0; i < PickScene::aimCount; ++i) {
        if (!perAim[static_cast<std::size_t>(i)]) {
            frame(i);
        }
    }

    double pairs = 0;
    double hits = 0;
    for (const auto& counts : perAim) {
        pairs += counts->pairs;
        hits += counts->hits;
    }
    state.counters["pairs"] = pairs / PickScene::aimCount;
    state.counters["hits"] = hits / PickScene::aimCount;
}

void BM_CollisionContextCollide(benchmark::State& state) {
    pickFrames(state, [](PickScene& scene) { scene.context().collide(); });
}

void BM_OdeSpaceCollide(benchmark::State& state) {
    pickFrames(state, [](PickScene& scene) {
        dSpaceCollide(scene.context().space(), nullptr, &odeNearCallback);
    });
}

void levelSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"statics", "things"})->Args({1000, 1000})->Args({10000, 10000});
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_CollisionContextCollide)->Apply(levelSizes);
BENCHMARK(BM_OdeSpaceCollide)->Apply(levelSizes);

} // namespace
