// Reading and saving a whole level file of road chains: statics, a thing on each and the
// links between them, timed by the clock on the wall (a save waits for the disk; a read is
// timed without the bare run it is compared with).
// items_per_second counts statics; bytes_per_second the file's text. x_lua is reading against a
// bare run of the same file in the same iterations (the machines are shared and noisy).

#include "bench/support/GeneratedLevel.h"
#include "bench/support/TemporaryFile.h"
#include "game/level/LevelReader.h"
#include "game/lua/ScriptContext.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

using trelis::bench::GeneratedLevel;
using trelis::bench::TemporaryFile;

void setThroughput(benchmark::State& state, const GeneratedLevel& level, const std::string& path) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(level.statics().size()));
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_ReadLevel(benchmark::State& state) {
    const GeneratedLevel level(static_cast<int>(state.range(0)));
    const TemporaryFile file(".lua");
    level.write(file.path());

    using Clock = std::chrono::steady_clock;
    Clock::duration bare{};
    Clock::duration reading{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        trelis::ScriptContext("").run(file.path());
        const Clock::time_point ran = Clock::now();
        const trelis::LevelRecords read = trelis::readLevel(file.path());
        const Clock::duration once = Clock::now() - ran;
        state.SetIterationTime(std::chrono::duration<double>(once).count());
        reading += once;
        bare += ran - start;
        if (read.statics.size() != level.statics().size() ||
            read.things.size() != level.things().size() ||
            read.links.size() != level.links().size()) {
            state.SkipWithError("the level read back does not hold the records written");
            break;
        }
    }
    setThroughput(state, level, file.path());
    state.counters["x_lua"] = std::chrono::duration<double>(reading).count() /
                              std::chrono::duration<double>(bare).count();
}

// A whole save: the text, the flush to disk and the rename over the previous file.
void BM_WriteLevel(benchmark::State& state) {
    const GeneratedLevel level(static_cast<int>(state.range(0)));
    const TemporaryFile file(".lua");

    for (auto _ : state) {
        level.write(file.path());
    }
    setThroughput(state, level, file.path());
}

void levelSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("statics")->Arg(1000)->Arg(10000);
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadLevel)->Apply(levelSizes)->UseManualTime();
BENCHMARK(BM_WriteLevel)->Apply(levelSizes)->UseRealTime();

} // namespace
