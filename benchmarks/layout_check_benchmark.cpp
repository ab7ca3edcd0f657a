// Checking one layout document: a zig-zag path of the given length (world units) with spawn
// points beside it, the shipped size (30), the longest content may hold (990) and far beyond it. The check
// that every spawn point stands clear of the path is the costly part.
// Run: build/benchmarks/layout_check_benchmark
#include <benchmark/benchmark.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "puzzle/content/LevelLayout.h"

namespace {

using nlohmann::json;
using Veltrasko::LevelLayout;

// Legs across x of 20 units, or longer ones for long paths so that no more than 900 points
// are needed; every coordinate stays well inside the content's range.
json ZigZagLayout(double length, int spawnPoints) {
    json points = json::array();
    const double leg = std::min(length, std::max(20.0, length / 900.0));
    const int legs = std::max(1, static_cast<int>(length / leg));
    for (int i = 0; i <= legs; ++i) points.push_back({(i % 2 == 0) ? -leg / 2 : leg / 2, 0.0, 0.0 + i * 1e-3});
    json spawns = json::array();
    for (int i = 0; i < spawnPoints; ++i) spawns.push_back({-leg + 0.1 * i, 0.0, -5.0});
    return {{"path", {{"points", points}, {"spacing", 1.0}}},
            {"spawnPoints", spawns},
            {"camera", {{"position", {0, 20, -10}}, {"lookAt", {0, 0, 0}}}},
            {"dragSurface", {{"center", {0, 0, 0}}, {"size", {40, 0.1, 40}}}}};
}

void BM_CheckLayout(benchmark::State& state) {
    const json document = ZigZagLayout(static_cast<double>(state.range(0)), static_cast<int>(state.range(1)));
    size_t faults = 0;
    for (auto _ : state) {
        const auto result = LevelLayout::FromJson(document, "bench", "bench.json");
        faults = result.errors.size();
        benchmark::DoNotOptimize(faults);
    }
    state.counters["faults"] = static_cast<double>(faults);
}
BENCHMARK(BM_CheckLayout)
    ->Args({30, 3})
    ->Args({990, 3})
    ->Args({990, 32})
    ->Args({100000, 3})
    ->Args({1000000, 3})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
