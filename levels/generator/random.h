#pragma once

#include <cstdint>

namespace levels::generator {

// A small generator with a fixed algorithm, so that a seed gives the same table on every
// platform and standard library (the standard distributions are not specified bit for bit).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound); bound > 0.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

    // An independent stream for one numbered task, so that work split over threads stays the
    // same whatever the order in which the tasks run.
    static Random ForTask(std::uint64_t seed, std::uint64_t task) {
        Random mixer(seed ^ (task * 0xD1B54A32D192ED03ULL));
        return Random(mixer.Next());
    }

private:
    std::uint64_t state_;
};

}  // namespace levels::generator
