#pragma once

#include <array>
#include <span>
#include <vector>

#include "levels/table/board_sizes.h"

namespace levels {

inline constexpr int kMaxLevel = StoredBandCount() * kBandLength;
// A stored level of size N has N pairs.
inline constexpr int kMaxPairs = LargestSize(HasStoredLevels);

// Box numbers, 1-based, row-major from the top-left cell.
struct Pair {
    int first;
    int second;
    friend bool operator==(const Pair&, const Pair&) = default;
};

// pairs[0 .. size-1] are used; the rest stay {0, 0}.
struct LevelRecord {
    int level;
    int size;
    std::array<Pair, kMaxPairs> pairs;
    friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
};

// The kMaxLevel (600) stored records; AllLevels()[L - 1].level == L.
std::span<const LevelRecord> AllLevels();

// The board size of the band that serves `level`: 5 for 1..150 (also 0 or less), 6, 7, and 8 for
// 451 and above.
int BandSizeOf(int level);

// First level number of the band whose board size is `bandSize` (1, 151, 301, 451); 0 for a size
// without stored levels.
int BandFirstLevel(int bandSize);

// Typed lookup of one band: size is always bandSize; pairs has bandSize entries, all {0, 0} when
// `level` has no record in that band.
struct BandLookup {
    int size;
    std::vector<Pair> pairs;
    bool found;
};
BandLookup LookupInBand(int level, int bandSize);

}  // namespace levels
