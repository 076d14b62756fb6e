// Tearing down a level as the renderer sees it, on the recording backend with its call
// log off: N mesh render components sharing one effect slot and one render list leave
// the slot, then the list (what deactivating and destroying a level's statics does to
// their tag tripods in the overlay list); and N render lists leave one visibility group.
// Only the removals are timed; building the scene before each one is not.

#include "bench/teardown/TeardownScene.h"
#include "engine/console/EBaseError.h"
#include "platform/gpu/Ref.h"
#include "platform/gpu/System.h"
#include "platform/gpu/recording/RecordingBackend.h"
#include "platform/gpu/recording/RecordingWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using trelis::bench::TeardownScene;

// Runs body on a scene made on a recording device; engine errors skip the benchmark.
template <class Body> void onRecordingScene(benchmark::State& state, Body body) {
    gpu::recording::RecordingBackend backend;
    backend.log().setEnabled(false);
    gpu::recording::RecordingWindow window(640, 480);
    auto system = gpu::Ref<gpu::System>::adopt(backend.createSystem());
    gpu::D3DPRESENT_PARAMETERS parameters;
    parameters.Windowed = true;
    parameters.SwapEffect = gpu::D3DSWAPEFFECT_DISCARD;
    gpu::Ref<gpu::Device> device;
    if (gpu::FAILED(system->CreateDevice(0, gpu::D3DDEVTYPE_HAL, &window,
                                         gpu::D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters,
                                         device.put()))) {
        state.SkipWithError("no recording device");
        return;
    }
    try {
        TeardownScene scene(*device, TAMBLO_DATA_DIR);
        body(scene);
    } catch (const trelis::EBaseError& error) {
        state.SkipWithError(
            (std::string(error.what()) + " (" + error.locationText() + ")").c_str());
    }
}

// Times one call of remove.
template <class Remove> void timeRemoval(benchmark::State& state, Remove remove) {
    const auto start = std::chrono::steady_clock::now();
    remove();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void BM_SlotAndRenderListTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    onRecordingScene(state, [&](TeardownScene& scene) {
        for (auto _ : state) {
            scene.addTripods(count);
            if (scene.slotSize() != static_cast<std::size_t>(count) ||
                scene.overlaySize() != static_cast<std::size_t>(count)) {
                state.SkipWithError("the tripods did not all join the slot and the list");
                break;
            }
            timeRemoval(state, [&] { scene.removeTripods(); });
            if (scene.slotSize() != 0 || scene.overlaySize() != 0) {
                state.SkipWithError("tripods left behind");
                break;
            }
            scene.freeTripods();
        }
    });
    state.counters["removals"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                    benchmark::Counter::kIsRate);
}

void BM_VisibilityGroupTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    onRecordingScene(state, [&](TeardownScene& scene) {
        for (auto _ : state) {
            scene.addRenderLists(count);
            // The scene's overlay list is a member too.
            if (scene.groupSize() != static_cast<std::size_t>(count) + 1) {
                state.SkipWithError("the render lists did not all join the group");
                break;
            }
            timeRemoval(state, [&] { scene.removeRenderLists(); });
            if (scene.groupSize() != 1) {
                state.SkipWithError("render lists left behind");
                break;
            }
            scene.freeRenderLists();
        }
    });
    state.counters["removals"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                    benchmark::Counter::kIsRate);
}

void counts(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("n")->Arg(1000)->Arg(10000);
    benchmark->Unit(benchmark::kMillisecond)->UseManualTime();
}

BENCHMARK(BM_SlotAndRenderListTeardown)->Apply(counts);
BENCHMARK(BM_VisibilityGroupTeardown)->Apply(counts);

} // namespace
