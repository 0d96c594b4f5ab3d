#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "levels/generator/band_maker.h"
#include "levels/solver/solver.h"

namespace bench {

// Making one level of a size and band over seeds 1 ... seeds: the median and worst time, the
// median and spread (the 5th and 95th percentile) of the levels' figures, and the median and
// worst time of the search a first hint runs on them (every covering solution up to the hint's
// cap of eight), and the longest single step of the maker (what one frame of making ahead may
// take). The digest of every level made tells whether two builds made the same levels. A level
// is timed whole, as a level wanted at once is made; the steps are timed in a second making of
// it, since a clock read for every step costs the browser build far more than native and would
// weigh on a small board's time.
struct GenerationTiming {
    double medianSeconds;
    double worstSeconds;
    double medianFigure;
    double lowFigure;
    double highFigure;
    double medianHintSeconds;
    double worstHintSeconds;
    double worstStepSeconds;
    std::uint64_t digest;
};

inline GenerationTiming TimeGeneration(int size, levels::generator::Band band, int seeds) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> seconds, figures, hintSeconds;
    double worstStep = 0;
    std::uint64_t digest = 0xCBF29CE484222325ULL;  // FNV-1a over every box of every level
    for (int seed = 1; seed <= seeds; ++seed) {
        const auto start = Clock::now();
        levels::generator::BandLevelMaker maker(size, band, static_cast<std::uint64_t>(seed));
        while (!maker.Step()) {
        }
        const levels::generator::GeneratedLevel& level = maker.Result();
        const auto made = Clock::now();
        levels::generator::BandLevelMaker again(size, band, static_cast<std::uint64_t>(seed));
        for (auto stepStart = Clock::now();;) {
            const bool done = again.Step();
            const auto stepEnd = Clock::now();
            worstStep =
                std::max(worstStep, std::chrono::duration<double>(stepEnd - stepStart).count());
            if (done) break;
            stepStart = stepEnd;
        }
        const auto hintStart = Clock::now();
        const auto solutions = levels::solver::CoveringSolutions({size, level.pairs}, 8);
        const auto hinted = Clock::now();
        if (solutions.empty()) return {};  // keeps the calls from being optimised away
        seconds.push_back(std::chrono::duration<double>(made - start).count());
        hintSeconds.push_back(std::chrono::duration<double>(hinted - hintStart).count());
        figures.push_back(level.difficulty);
        for (const levels::Pair& pair : level.pairs) {
            for (int box : {pair.first, pair.second})
                digest = (digest ^ static_cast<std::uint64_t>(box)) * 0x100000001B3ULL;
        }
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(figures.begin(), figures.end());
    std::sort(hintSeconds.begin(), hintSeconds.end());
    auto at = [](const std::vector<double>& sorted, double share) {
        return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
    };
    return {at(seconds, 0.5),   seconds.back(),    at(figures, 0.5),
            at(figures, 0.05),  at(figures, 0.95), at(hintSeconds, 0.5),
            hintSeconds.back(), worstStep,         digest};
}

}  // namespace bench
