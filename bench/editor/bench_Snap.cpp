// Joint snapping while a new road piece is dragged from the palette over generated levels of
// 1k, 10k and 100k pieces (chains of 100, each chain's first and last tag open):
//   BM_SnapDragStart  the drag's start: the open tags indexed by viewport pixel, the piece made
//   BM_SnapDragMove   one pointer move: the snap lookup and the piece placed there, the
//                     pointer going between the first chain's open start tag (where it snaps)
//                     and the middle of that chain (where it does not)
//   BM_SnapDragMoveStep  the same with what follows it before the next frame is drawn: the
//                     controller's frame step (the level's update) and the pick pass
// Each figure also comes as x_touch, its ratio to one pass over the statics multiplying each
// one's local by its world matrix, timed in the same iterations (the least a frame can do per
// static).

#include "bench/editor/EditorBench.h"
#include "bench/editor/Seconds.h"
#include "bench/editor/TouchStatics.h"
#include "bench/support/GeneratedLevel.h"
#include "bench/support/TemporaryFile.h"
#include "editor/controller/ViewCamera.h"
#include "editor/snap/StaticDrag.h"
#include "game/collision/CollisionContext.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {

using trelis::bench::EditorBench;
using trelis::bench::GeneratedLevel;
using trelis::bench::seconds;
using trelis::bench::TemporaryFile;
using trelis::bench::touchStatics;

// The viewport's size (EditorBench's window) and the palette's default snapping distance.
constexpr float kWidth = 640.0f;
constexpr float kHeight = 480.0f;
constexpr float kSnapPixels = 8.0f;

const std::string& levelFile(int statics) {
    static std::map<int, std::unique_ptr<TemporaryFile>> files;
    auto& file = files[statics];
    if (!file) {
        file = std::make_unique<TemporaryFile>(".lua");
        GeneratedLevel(statics).write(file->path());
    }
    return file->path();
}

// Viewport coordinates (-1..1, y down) of a world point, some pixels to the right of it.
std::pair<float, float> viewportPoint(trelis::EditorController& controller,
                                      const math::Vector3& point, float pixelsRight) {
    const trelis::ViewCamera& camera = *controller.camera();
    const math::Vector3 projected =
        math::vec3TransformCoord(point, *math::matrixInverse(camera.world()) * camera.projection());
    return {projected.x + 2 * pixelsRight / kWidth, -projected.y};
}

std::unique_ptr<EditorBench> openedBench(benchmark::State& state) {
    auto bench = std::make_unique<EditorBench>(EditorBench::Backend::recording);
    bench->open(levelFile(static_cast<int>(state.range(0))));
    return bench;
}

void BM_SnapDragStart(benchmark::State& state) {
    const std::unique_ptr<EditorBench> bench = openedBench(state);
    double touched = 0;
    double started = 0;
    for (auto _ : state) {
        touched += touchStatics(bench->level());
        std::optional<trelis::StaticDrag> drag;
        const double once = seconds([&] {
            drag.emplace(bench->controller(), "road_straight", kWidth, kHeight, kSnapPixels);
        });
        if (!drag->active()) {
            state.SkipWithError("the drag did not start");
            return;
        }
        state.SetIterationTime(once);
        started += once;
        drag->cancel();
    }
    state.counters["x_touch"] = started / touched;
}

void dragMoves(benchmark::State& state, bool withStep) {
    const std::unique_ptr<EditorBench> bench = openedBench(state);
    trelis::EditorController& controller = bench->controller();
    trelis::StaticDrag drag(controller, "road_straight", kWidth, kHeight, kSnapPixels);
    if (!drag.active()) {
        state.SkipWithError("the drag did not start");
        return;
    }
    // The first chain starts at the origin and runs along +z; only its two ends are open.
    const std::pair<float, float> points[] = {viewportPoint(controller, {0, 0, 0}, 3.0f),
                                              viewportPoint(controller, {0, 0, 20}, 0.0f)};
    trelis::CollisionContext& collision = trelis::CollisionContext::registered();
    double touched = 0;
    double moved = 0;
    int turn = 0;
    for (auto _ : state) {
        const auto [x, y] = points[turn];
        touched += touchStatics(bench->level());
        const double once = seconds([&] {
            drag.move(x, y);
            if (withStep) {
                controller.run();
                collision.collide();
            }
        });
        if (drag.snap().has_value() != (turn == 0)) {
            state.SkipWithError(turn == 0 ? "the piece did not snap onto the open tag"
                                          : "the piece snapped away from every open tag");
            return;
        }
        state.SetIterationTime(once);
        moved += once;
        turn = 1 - turn;
    }
    state.counters["x_touch"] = moved / touched;
}

void BM_SnapDragMove(benchmark::State& state) {
    dragMoves(state, false);
}

void BM_SnapDragMoveStep(benchmark::State& state) {
    dragMoves(state, true);
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("statics")->Arg(1000)->Arg(10000)->Arg(100000);
    benchmark->Unit(benchmark::kMillisecond)->UseManualTime();
}

BENCHMARK(BM_SnapDragStart)->Apply(sizes);
BENCHMARK(BM_SnapDragMove)->Apply(sizes);
BENCHMARK(BM_SnapDragMoveStep)->Apply(sizes);

} // namespace
