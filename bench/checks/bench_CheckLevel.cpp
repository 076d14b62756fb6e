// tamblo-cli check over the kit generator's large level (10000 linked statics and 10000
// things), against reading the same file, timed by the clock on the wall in the same run:
//   BM_ReadLevel     the baseline: the level file read into its records
//   BM_CheckRecords  the checks alone, with the engine running and its files loaded
//   BM_CheckCommand  the whole command: read, choose the data, start the engine headlessly,
//                    read the definitions, load the classes' files, check, print
// items_per_second counts statics.

#include "editor/checks/BundleAssetProbe.h"
#include "editor/checks/LevelChecks.h"
#include "editor/world/GameDatabase.h"
#include "game/level/LevelReader.h"
#include "host/OffscreenHost.h"
#include "tools/cli/CommandLine.h"
#include "tools/kitgen/ExampleLevels.h"
#include "tools/kitgen/KitCatalogue.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

namespace {

const std::string data = TAMBLO_DATA_DIR;

// The large example, written once per run into the temporary folder.
const std::string& largeLevel() {
    static const std::string path = [] {
        const std::string file =
            (std::filesystem::temp_directory_path() / "tamblo-bench-check-large.lua").string();
        kitgen::largeExample(kitgen::kitCatalogue(), 100, 100).write(file);
        return file;
    }();
    return path;
}

void countStatics(benchmark::State& state, std::size_t statics) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(statics));
}

void BM_ReadLevel(benchmark::State& state) {
    const std::string& level = largeLevel();
    std::size_t statics = 0;
    for (auto _ : state) {
        statics = trelis::readLevel(level).statics.size();
    }
    countStatics(state, statics);
}

void BM_CheckRecords(benchmark::State& state) {
    const trelis::LevelRecords records = trelis::readLevel(largeLevel());
    const std::filesystem::path start = std::filesystem::current_path();
    std::filesystem::current_path(data);
    std::string error;
    const auto offscreen = trelis::OffscreenHost::start(64, 64, error);
    if (!offscreen) {
        std::filesystem::current_path(start);
        state.SkipWithError(error.c_str());
        return;
    }
    const trelis::GameDefinitions& definitions = trelis::GameDatabase::instance().definitions();
    trelis::BundleAssetProbe assets;
    for (auto _ : state) {
        const auto problems = trelis::checkLevel(records, definitions, assets);
        if (!problems.empty()) {
            state.SkipWithError(problems.front().message.c_str());
            break;
        }
    }
    trelis::GameDatabase::destroy();
    std::filesystem::current_path(start);
    countStatics(state, records.statics.size());
}

void BM_CheckCommand(benchmark::State& state) {
    const std::string level = largeLevel();
    const std::filesystem::path start = std::filesystem::current_path();
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = tamblo::cli::runCommandLine({"check", level, "--data", data}, out, err);
        std::filesystem::current_path(start);
        if (status != 0) {
            state.SkipWithError((out.str() + err.str()).c_str());
            break;
        }
    }
    countStatics(state, 10000);
}

BENCHMARK(BM_ReadLevel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckRecords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
