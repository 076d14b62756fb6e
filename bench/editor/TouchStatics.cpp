/*
 * Times one matrix product per static, adding up one element of each so that the work yields a
 * result.
 */
#include "bench/editor/TouchStatics.h"

#include "editor/world/Level.h"
#include "game/entities/StaticEntity.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace trelis::bench {

double touchStatics(Level& level) {
    float sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [name, entity] : level.statics().entries()) {
        sum += math::matrixMultiply(entity->local(), entity->world()).values[12];
    }
    const auto end = std::chrono::steady_clock::now();
    // Keeps the compiler from dropping the sum, and the products with it, as unused.
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(end - start).count();
}

} // namespace trelis::bench
