#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include "levels/generator/band_maker.h"

namespace bench {

// Median and worst time of making one level of `size` and `band`, over seeds 1 ... seeds.
struct GenerationTiming {
    double medianSeconds;
    double worstSeconds;
};

inline GenerationTiming TimeGeneration(int size, levels::generator::Band band, int seeds) {
    std::vector<double> seconds;
    for (int seed = 1; seed <= seeds; ++seed) {
        const auto start = std::chrono::steady_clock::now();
        const levels::generator::GeneratedLevel level =
            levels::generator::MakeBandLevel(size, band, static_cast<std::uint64_t>(seed));
        const auto end = std::chrono::steady_clock::now();
        if (level.pairs.empty()) return {0, 0};  // keeps the call from being optimised away
        seconds.push_back(std::chrono::duration<double>(end - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return {seconds[seconds.size() / 2], seconds.back()};
}

}  // namespace bench
