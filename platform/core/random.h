#pragma once

#include <cstdint>

namespace platform {

// A small, portable pseudo-random generator (the same numbers on every host for one seed).
class Random {
public:
    explicit Random(std::uint64_t seed);
    std::uint64_t Next();
    // An integer from lowest to highest, both included, each equally likely; lowest when the
    // two are equal or highest < lowest.
    int Range(int lowest, int highest);

private:
    std::uint64_t state_;
};

}  // namespace platform
