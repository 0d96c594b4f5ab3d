#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/levels/generation_timing.h"
#include "levels/table/board_sizes.h"

namespace {

using levels::generator::Band;

constexpr int kSeeds = 1000;

// One level of a size and band, as endless and daily play make it, over 1000 seeds: the median
// and worst time (milliseconds), the median figure and its spread (5th and 95th percentile),
// the time of a first hint's search on the level and the maker's longest step; the label ends
// the levels' digest, which the browser build's timing prints too. Arguments: size, band (0 easy
// ... 2 hard), for every size endless or daily play offers.
void BM_GenerateBandLevel(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const auto band = static_cast<Band>(state.range(1));
    bench::GenerationTiming timing{};
    for (auto _ : state)
        timing = bench::TimeGeneration(size, band, kSeeds);
    state.counters["median_ms"] = timing.medianSeconds * 1000;
    state.counters["worst_ms"] = timing.worstSeconds * 1000;
    state.counters["figure"] = timing.medianFigure;
    state.counters["figure_p5"] = timing.lowFigure;
    state.counters["figure_p95"] = timing.highFigure;
    state.counters["hint_median_ms"] = timing.medianHintSeconds * 1000;
    state.counters["hint_worst_ms"] = timing.worstHintSeconds * 1000;
    state.counters["step_worst_ms"] = timing.worstStepSeconds * 1000;
    char digest[16];
    std::snprintf(digest, sizeof digest, "%06llu",
                  static_cast<unsigned long long>(timing.digest % 1000000));
    state.SetLabel(std::string("levels ") + digest);
}
void GeneratedSizes(benchmark::internal::Benchmark* benchmark) {
    for (const levels::BoardSize& row : levels::kBoardSizes) {
        if (!levels::IsGenerated(row)) continue;
        for (int band = 0; band < levels::generator::kBandCount; ++band)
            benchmark->Args({row.size, band});
    }
}
BENCHMARK(BM_GenerateBandLevel)->Apply(GeneratedSizes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
