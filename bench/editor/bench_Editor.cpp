// The editor on generated levels of 1k, 10k and 100k road pieces (chains of 100 with a cone on
// each, or one long chain): opening, saving, one frame on the recording backend and on headless
// OpenGL, the pick pass, a drag step, undo and redo of a drag, and a delete. The machines are
// shared and noisy, so each figure also comes as a ratio to a baseline timed in the same
// iterations:
//   x_lua     opening against a bare Lua run of the same file (lua_ms: that run alone)
//   x_chains  opening one long chain against the same pieces in chains of 100
//   x_write   saving against fprintf + fsync + rename of the same text + fsync of the folder
//             (the middle of the saves' ratios, each to the baseline beside it)
//   x_touch   frame, pick, drag, undo and delete against one pass over the statics multiplying
//             each one's local by its world matrix (the least a frame can do per static)
//   x_listed  the GL frame, its draws grouped by texture and mesh, against the same frame drawn
//             in list order
// MB_level is the heap the open level holds (statics, things, their geoms and drawing).

#include "bench/editor/EditorBench.h"
#include "bench/editor/Seconds.h"
#include "bench/editor/TouchStatics.h"
#include "bench/support/GeneratedLevel.h"
#include "bench/support/TemporaryFile.h"
#include "editor/controller/EditorController.h"
#include "editor/world/Level.h"
#include "editor/world/LevelFile.h"
#include "engine/records/ContextRegistry.h"
#include "game/collision/CollisionContext.h"
#include "game/entities/StaticEntity.h"
#include "renderer/RenderContext.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

using trelis::bench::EditorBench;
using trelis::bench::GeneratedLevel;
using trelis::bench::seconds;
using trelis::bench::TemporaryFile;
using trelis::bench::touchStatics;

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A generated level saved once per size and chain length for the whole run.
const std::string& levelFile(int statics, int piecesPerChain) {
    static std::map<std::pair<int, int>, std::unique_ptr<TemporaryFile>> files;
    auto& file = files[{statics, piecesPerChain}];
    if (!file) {
        file = std::make_unique<TemporaryFile>(".lua");
        GeneratedLevel(statics, piecesPerChain).write(file->path());
    }
    return file->path();
}

// The baseline of an open: Lua itself compiling and running the file, in a state of its own
// without limits. The open does not compile a level file (it builds the file's tables straight
// from the text), so this is a fixed measure of the machine's speed on the same file.
void runLua(const std::string& path) {
    lua_State* const state = luaL_newstate();
    if (luaL_loadfilex(state, path.c_str(), "t") != LUA_OK || lua_pcall(state, 0, 0, 0) != LUA_OK)
        std::fprintf(stderr, "bare Lua run failed: %s\n", lua_tostring(state, -1));
    lua_close(state);
}

void openLevel(EditorBench& bench, const std::string& path) {
    bench.reset();
    bench.open(path);
}

// The baseline of a save: the same text through fprintf, flushed to disk and renamed over,
// and the folder flushed so that the rename lasts, as a save does.
void writeText(const std::string& text, const std::string& path) {
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "w");
    std::fprintf(file, "%s", text.c_str());
    std::fflush(file);
    ::fsync(::fileno(file));
    std::fclose(file);
    std::rename(temporary.c_str(), path.c_str());
    const int folder =
        ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(folder);
    ::close(folder);
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_Open(benchmark::State& state) {
    const std::string& path = levelFile(static_cast<int>(state.range(0)), 100);
    EditorBench bench(EditorBench::Backend::recording);
    double lua = 0;
    double opened = 0;
    std::size_t levelHeap = 0;
    for (auto _ : state) {
        lua += seconds([&] { runLua(path); });
        bench.reset();
        const std::size_t before = heapInUse();
        const double once = seconds([&] { bench.open(path); });
        levelHeap = heapInUse() - before;
        state.SetIterationTime(once);
        opened += once;
    }
    state.counters["x_lua"] = opened / lua;
    state.counters["lua_ms"] = lua * 1000 / static_cast<double>(state.iterations());
    state.counters["MB_level"] = static_cast<double>(levelHeap) / 1e6;
}

void BM_OpenOneChain(benchmark::State& state) {
    const int statics = static_cast<int>(state.range(0));
    const std::string& chain = levelFile(statics, statics);
    const std::string& chains = levelFile(statics, 100);
    EditorBench bench(EditorBench::Backend::recording);
    double shortChains = 0;
    double longChain = 0;
    for (auto _ : state) {
        shortChains += seconds([&] { openLevel(bench, chains); });
        bench.reset();
        const double once = seconds([&] { bench.open(chain); });
        state.SetIterationTime(once);
        longChain += once;
    }
    state.counters["x_chains"] = longChain / shortChains;
}

void BM_Save(benchmark::State& state) {
    const std::string& path = levelFile(static_cast<int>(state.range(0)), 100);
    EditorBench bench(EditorBench::Backend::recording);
    openLevel(bench, path);
    const TemporaryFile saved(".lua");
    const TemporaryFile baseline(".lua");
    trelis::saveLevel(bench.level(), saved.path());
    const std::string text = readText(saved.path());
    // A flush to disk now and then takes several times as long as the others, for the save or
    // its baseline alike: each save is compared with the baseline beside it, each going first
    // in turn (the second's flush may wait on the first's), and the middle ratio is the figure.
    std::vector<double> ratios;
    bool saveFirst = false;
    for (auto _ : state) {
        double written = 0;
        double once = 0;
        const auto save = [&] {
            once = seconds([&] { trelis::saveLevel(bench.level(), saved.path()); });
        };
        const auto write = [&] { written = seconds([&] { writeText(text, baseline.path()); }); };
        if (saveFirst) {
            save();
            write();
        } else {
            write();
            save();
        }
        saveFirst = !saveFirst;
        state.SetIterationTime(once);
        ratios.push_back(once / written);
    }
    if (readText(saved.path()) != text) {
        state.SkipWithError("saving again changed the text");
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    state.counters["x_write"] = ratios[ratios.size() / 2];
}

void frameOn(benchmark::State& state, EditorBench::Backend backend) {
    EditorBench bench(backend);
    if (!bench.ready()) {
        state.SkipWithError("the editor could not start");
        return;
    }
    openLevel(bench, levelFile(static_cast<int>(state.range(0)), 100));
    double touched = 0;
    double framed = 0;
    for (auto _ : state) {
        touched += touchStatics(bench.level());
        const double once = seconds([&] { bench.frame(); });
        state.SetIterationTime(once);
        framed += once;
    }
    state.counters["x_touch"] = framed / touched;
}

void BM_FrameRecording(benchmark::State& state) {
    frameOn(state, EditorBench::Backend::recording);
}

void BM_FrameGl(benchmark::State& state) {
    EditorBench bench(EditorBench::Backend::gl);
    if (!bench.ready()) {
        state.SkipWithError("the editor could not start");
        return;
    }
    openLevel(bench, levelFile(static_cast<int>(state.range(0)), 100));
    trelis::RenderContext& render =
        *trelis::ContextRegistry::registered(trelis::contextKey::render);
    double touched = 0;
    double listed = 0;
    double framed = 0;
    for (auto _ : state) {
        touched += touchStatics(bench.level());
        render.setDrawsGrouped(false);
        listed += seconds([&] { bench.frame(); });
        render.setDrawsGrouped(true);
        const double once = seconds([&] { bench.frame(); });
        state.SetIterationTime(once);
        framed += once;
    }
    state.counters["x_touch"] = framed / touched;
    state.counters["x_listed"] = framed / listed;
}

// The collision pass that finds what the pick ray meets, with the ray re-aimed every time.
void BM_PickRay(benchmark::State& state) {
    EditorBench bench(EditorBench::Backend::recording);
    openLevel(bench, levelFile(static_cast<int>(state.range(0)), 100));
    trelis::CollisionContext& collision = trelis::CollisionContext::registered();
    double touched = 0;
    double picked = 0;
    float x = 0.01f;
    for (auto _ : state) {
        x = -x;
        bench.controller().setMousePosition(x, 0.0f);
        bench.controller().run();
        touched += touchStatics(bench.level());
        const double once = seconds([&] { collision.collide(); });
        state.SetIterationTime(once);
        picked += once;
    }
    state.counters["x_touch"] = picked / touched;
}

// Dragging the first piece of a chain of 100: the move with its propagation, the controller's
// frame step and the pick pass after it, which keeps the piece hovered.
void BM_DragChainHead(benchmark::State& state) {
    EditorBench bench(EditorBench::Backend::recording);
    openLevel(bench, levelFile(static_cast<int>(state.range(0)), 100));
    bench.hover({2.0f, 0.1f, 4.0f});
    trelis::EditorController& controller = bench.controller();
    if (!controller.hoveredStatic() || controller.hoveredStatic()->name() != "road_straight000") {
        state.SkipWithError("the chain's first piece is not under the mouse");
        return;
    }
    trelis::CollisionContext& collision = trelis::CollisionContext::registered();
    double touched = 0;
    double dragged = 0;
    float dx = 0.001f;
    for (auto _ : state) {
        dx = -dx;
        touched += touchStatics(bench.level());
        const double once = seconds([&] {
            controller.dragStatic(0.0f, 0.0f, dx, 0.0f, 80.0f);
            controller.run();
            collision.collide();
        });
        state.SetIterationTime(once);
        dragged += once;
    }
    if (!controller.hoveredStatic()) {
        state.SkipWithError("the dragged piece was lost");
    }
    state.counters["x_touch"] = dragged / touched;
}

// Undo and redo of one drag of the head of a single chain: every piece of the chain moved, so
// each step puts them all back. A step puts placements back and leaves worlds, geoms and tag
// frames to the level's next update; the time is the step with that update, what the user
// waits for before the frame can show it (the mean of an undo and a redo). Counters: undo_ms
// and redo_ms the steps alone, update_ms the update after one, drag_ms the drag move that made
// the step with its update (once); x_drag the time against that drag, x_touch against one pass
// over the statics.
void BM_UndoRedoChainDrag(benchmark::State& state) {
    const int statics = static_cast<int>(state.range(0));
    EditorBench bench(EditorBench::Backend::recording);
    openLevel(bench, levelFile(statics, statics));
    bench.hover({2.0f, 0.1f, 4.0f});
    trelis::EditorController& controller = bench.controller();
    if (!controller.hoveredStatic() || controller.hoveredStatic()->name() != "road_straight000") {
        state.SkipWithError("the chain's first piece is not under the mouse");
        return;
    }
    const double drag = seconds([&] {
        controller.dragStatic(0.0f, 0.0f, 0.01f, 0.0f, 80.0f);
        bench.level().update();
    });
    controller.endDrag();
    double undone = 0;
    double redone = 0;
    double updated = 0;
    double touched = 0;
    double waited = 0;
    for (auto _ : state) {
        touched += touchStatics(bench.level());
        const double undo = seconds([&] { controller.undo(); });
        const double afterUndo = seconds([&] { bench.level().update(); });
        const double redo = seconds([&] { controller.redo(); });
        const double afterRedo = seconds([&] { bench.level().update(); });
        const double wait = (undo + afterUndo + redo + afterRedo) / 2.0;
        state.SetIterationTime(wait);
        undone += undo;
        redone += redo;
        updated += afterUndo + afterRedo;
        waited += wait;
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["undo_ms"] = 1000.0 * undone / steps;
    state.counters["redo_ms"] = 1000.0 * redone / steps;
    state.counters["update_ms"] = 1000.0 * updated / (2.0 * steps);
    state.counters["drag_ms"] = 1000.0 * drag;
    state.counters["x_drag"] = waited / (steps * drag);
    state.counters["x_touch"] = waited / touched;
}

// Deleting one piece of a chain of 100 with the cone on it (its links and things go with it),
// taken back by undo outside the timing.
void BM_DeleteStatic(benchmark::State& state) {
    EditorBench bench(EditorBench::Backend::recording);
    openLevel(bench, levelFile(static_cast<int>(state.range(0)), 100));
    trelis::EditorController& controller = bench.controller();
    double touched = 0;
    double deleted = 0;
    for (auto _ : state) {
        const trelis::EntityRef<trelis::StaticEntity> piece =
            bench.level().findStatic("road_straight050");
        if (!piece) {
            state.SkipWithError("the piece is missing");
            return;
        }
        touched += touchStatics(bench.level());
        controller.endDrag();
        const double once = seconds([&] { controller.deleteStatic(*piece); });
        state.SetIterationTime(once);
        deleted += once;
        controller.undo();
    }
    state.counters["x_touch"] = deleted / touched;
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("statics")->Arg(1000)->Arg(10000)->Arg(100000);
    benchmark->Unit(benchmark::kMillisecond)->UseManualTime();
}

BENCHMARK(BM_Open)->Apply(sizes)->Iterations(3);
BENCHMARK(BM_OpenOneChain)->Apply(sizes)->Iterations(1);
BENCHMARK(BM_Save)->Apply(sizes)->Iterations(21);
BENCHMARK(BM_FrameRecording)->Apply(sizes);
BENCHMARK(BM_FrameGl)->Apply(sizes);
BENCHMARK(BM_PickRay)->Apply(sizes);
BENCHMARK(BM_DragChainHead)->Apply(sizes);
BENCHMARK(BM_DeleteStatic)->Apply(sizes)->Iterations(50);
BENCHMARK(BM_UndoRedoChainDrag)
    ->ArgName("statics")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
