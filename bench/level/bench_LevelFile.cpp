// Reading and saving a whole level file of road chains: statics, a thing on each and the
// links between them, timed by the clock on the wall (a save waits for the disk).
// items_per_second counts statics; bytes_per_second the file's text.

#include "bench/level/GeneratedLevel.h"
#include "bench/level/TemporaryFile.h"
#include "game/level/LevelReadListener.h"
#include "game/level/LevelReader.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using trelis::bench::GeneratedLevel;
using trelis::bench::TemporaryFile;

// Counts the records and touches every value it is given, as a loader would.
class CountingListener : public trelis::LevelReadListener {
public:
    void addStatic(const std::string& name, const std::string& clazz,
                   const trelis::LevelMatrix& matrix, bool flipCull) override {
        ++statics;
        benchmark::DoNotOptimize(name.size() + clazz.size() + matrix[12] + flipCull);
    }
    void addStaticLink(const std::string& e1name, const std::string& e2name,
                       const std::string& tag1name, const std::string& tag2name,
                       const trelis::LevelFlips& flips1,
                       const trelis::LevelFlips& flips2) override {
        ++links;
        benchmark::DoNotOptimize(e1name.size() + e2name.size() + tag1name.size() + tag2name.size() +
                                 flips1[0] + flips2[0]);
    }
    void addThing(const std::string& name, const std::string& clazz, const std::string& staticName,
                  const trelis::LevelMatrix& matrix) override {
        ++things;
        benchmark::DoNotOptimize(name.size() + clazz.size() + staticName.size() + matrix[12]);
    }

    std::size_t statics = 0;
    std::size_t links = 0;
    std::size_t things = 0;
};

void setThroughput(benchmark::State& state, const GeneratedLevel& level, const std::string& path) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(level.statics().size()));
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_ReadLevel(benchmark::State& state) {
    const GeneratedLevel level(static_cast<int>(state.range(0)));
    const TemporaryFile file(".lua");
    level.write(file.path());

    for (auto _ : state) {
        CountingListener listener;
        trelis::readLevel(file.path(), listener);
        if (listener.statics != level.statics().size() ||
            listener.things != level.things().size() || listener.links != level.links().size()) {
            state.SkipWithError("the level read back does not hold the records written");
            break;
        }
    }
    setThroughput(state, level, file.path());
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
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ReadLevel)->Apply(levelSizes);
BENCHMARK(BM_WriteLevel)->Apply(levelSizes);

} // namespace
