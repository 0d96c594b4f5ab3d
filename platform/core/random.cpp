#include "platform/core/random.h"

namespace platform {

Random::Random(std::uint64_t seed) : state_(seed) {}

// splitmix64: tiny, fast, and well distributed for game draws.
std::uint64_t Random::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int lowest, int highest) {
    if (highest <= lowest) return lowest;
    std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(highest) - lowest) + 1;
    // Rejection keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t v;
    do {
        v = Next();
    } while (v >= limit);
    return static_cast<int>(lowest + static_cast<std::int64_t>(v % span));
}

}  // namespace platform
