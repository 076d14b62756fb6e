// What an autosave costs the UI thread on a loaded level of road chains: the capture goes in
// slices, one per turn of the event loop, so the UI stops for one slice (BM_AutosaveSlice) at
// a time; the baseline is the whole level captured at once (BM_CaptureAtOnce), as a save does.
// BM_AutosaveAllSlices is the UI thread's whole share, BM_SaveOnTheUiThread what the worker
// thread takes off it. items_per_second counts entities captured.

#include "bench/support/GeneratedLevel.h"
#include "bench/support/TemporaryFile.h"
#include "editor/recovery/LevelCapture.h"
#include "editor/world/GameDatabase.h"
#include "editor/world/Level.h"
#include "editor/world/LevelChanges.h"
#include "editor/world/LevelFile.h"
#include "editor/world/LevelLoader.h"
#include "editor/world/NameCounters.h"
#include "game/level/LevelReader.h"
#include "host/EngineHost.h"
#include "platform/os/MessageBoxRecorder.h"
#include "renderer/RenderList.h"
#include "tests/engine/catalog/RecordingMachine.h"
#include "tests/engine/framework/FakeWindow.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using trelis::bench::GeneratedLevel;
using trelis::bench::TemporaryFile;

// The engine host on the recording backend and the bundled data, with a level loaded from a
// generated file of the given number of statics.
class LoadedLevel {
public:
    explicit LoadedLevel(int statics) {
        std::filesystem::current_path(TAMBLO_DATA_DIR);
        host_ = std::make_unique<trelis::EngineHost>(&window_, machine_.factory());
        overlay_.enable();
        const TemporaryFile file(".lua");
        GeneratedLevel(statics).write(file.path());
        trelis::LevelChanges changes = this->changes();
        trelis::LevelLoader(changes, counters_).load(trelis::readLevel(file.path()));
    }
    LoadedLevel(const LoadedLevel&) = delete;
    LoadedLevel& operator=(const LoadedLevel&) = delete;

    trelis::Level& level() { return trelis::GameDatabase::instance().level(); }

private:
    trelis::LevelChanges changes() {
        return trelis::LevelChanges(level(), trelis::GameDatabase::instance().definitions(),
                                    &overlay_, linkCounter_);
    }

    os::MessageBoxRecorder boxes_;
    RecordingMachine machine_;
    FakeWindow window_{640, 480};
    std::unique_ptr<trelis::EngineHost> host_;
    trelis::RenderList overlay_;
    trelis::NameCounters counters_;
    std::int32_t linkCounter_ = -1;
};

// Made once (the benchmarks run one size) and never destroyed: the engine's process-wide
// objects would go before it at the end of the process.
LoadedLevel& loaded(int statics) {
    static LoadedLevel* level = new LoadedLevel(statics);
    return *level;
}

// Entities per slice of the editor's capture: about what it takes in its time budget.
constexpr std::size_t kSlice = 2000;

// The baseline: the whole level captured at once, as a save captures it.
void BM_CaptureAtOnce(benchmark::State& state) {
    trelis::Level& level = loaded(static_cast<int>(state.range(0))).level();
    std::size_t statics = 0;
    for (auto _ : state) {
        const trelis::LevelRecords records = trelis::captureLevel(level);
        statics = records.statics.size();
    }
    if (statics != level.statics().entries().size())
        state.SkipWithError("the capture does not hold every static");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(statics));
}

// The longest the UI thread stops for an autosave: one slice of the capture.
void BM_AutosaveSlice(benchmark::State& state) {
    trelis::Level& level = loaded(static_cast<int>(state.range(0))).level();
    for (auto _ : state) {
        trelis::LevelCapture capture(level);
        benchmark::DoNotOptimize(capture.step(kSlice));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSlice));
}

// All the slices of one capture, one after the other: the UI thread's whole share.
void BM_AutosaveAllSlices(benchmark::State& state) {
    trelis::Level& level = loaded(static_cast<int>(state.range(0))).level();
    std::size_t statics = 0;
    for (auto _ : state) {
        trelis::LevelCapture capture(level);
        while (!capture.step(kSlice)) {
        }
        statics = capture.take().statics.size();
    }
    if (statics != level.statics().entries().size())
        state.SkipWithError("the capture does not hold every static");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(statics));
}

// A save on the UI thread: the capture, the text, the flush to disk and the rename.
void BM_SaveOnTheUiThread(benchmark::State& state) {
    trelis::Level& level = loaded(static_cast<int>(state.range(0))).level();
    const TemporaryFile file(".lua");
    for (auto _ : state)
        trelis::saveLevel(level, file.path());
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(level.statics().entries().size()));
}

void levelSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("statics")->Arg(100000);
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_CaptureAtOnce)->Apply(levelSizes);
BENCHMARK(BM_AutosaveSlice)->Apply(levelSizes);
BENCHMARK(BM_AutosaveAllSlices)->Apply(levelSizes);
BENCHMARK(BM_SaveOnTheUiThread)->Apply(levelSizes);

} // namespace
