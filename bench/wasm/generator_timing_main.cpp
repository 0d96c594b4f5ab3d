// Prints, per size and band over 1000 seeds (or the count given as the only argument), the same
// measures as bench_levels' BM_GenerateBandLevel: the median and worst time of making one level,
// the median figure and its spread, the time of a first hint's search on the level, the
// maker's longest step, and the levels' digest (the same as the native build's when both made
// the same levels).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/levels/generation_timing.h"
#include "levels/table/board_sizes.h"

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (seeds < 1) {
        std::fprintf(stderr, "usage: bench_generator_wasm [SEEDS]   (SEEDS >= 1)\n");
        return 2;
    }
    for (const levels::BoardSize& row : levels::kBoardSizes) {
        if (!levels::IsGenerated(row)) continue;
        const int size = row.size;
        for (int band = 0; band < levels::generator::kBandCount; ++band) {
            const auto b = static_cast<levels::generator::Band>(band);
            const bench::GenerationTiming timing = bench::TimeGeneration(size, b, seeds);
            std::printf(
                "%dx%d %-6s median %7.3f ms  worst %7.2f ms  figure %5.2f (%5.2f-%5.2f)  hint "
                "median %6.2f ms  worst %6.2f ms  step worst %6.2f ms  levels %06llu  (%d seeds)\n",
                size, size, std::string(levels::generator::BandName(b)).c_str(),
                timing.medianSeconds * 1000, timing.worstSeconds * 1000, timing.medianFigure,
                timing.lowFigure, timing.highFigure, timing.medianHintSeconds * 1000,
                timing.worstHintSeconds * 1000, timing.worstStepSeconds * 1000,
                static_cast<unsigned long long>(timing.digest % 1000000), seeds);
        }
    }
    return 0;
}
