#include <benchmark/benchmark.h>

#include "bench/levels/generation_timing.h"
#include "levels/table/board_sizes.h"

namespace {

using levels::generator::Band;

constexpr int kSeeds = 1000;

// One level of a size and band, as endless and daily play make it: the median and the worst of
// 1000 seeds (counters in milliseconds). Arguments: size, band (0 easy ... 2 hard), for every
// size endless or daily play offers.
void BM_GenerateBandLevel(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const auto band = static_cast<Band>(state.range(1));
    bench::GenerationTiming timing{};
    for (auto _ : state)
        timing = bench::TimeGeneration(size, band, kSeeds);
    state.counters["median_ms"] = timing.medianSeconds * 1000;
    state.counters["worst_ms"] = timing.worstSeconds * 1000;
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
