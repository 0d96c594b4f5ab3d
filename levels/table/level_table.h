#pragma once

#include <array>
#include <span>
#include <vector>

namespace levels {

inline constexpr int kMaxLevel = 600;
inline constexpr int kBandLength = 150;
inline constexpr int kMaxPairs = 8;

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

// The 600 stored records; AllLevels()[L - 1].level == L.
std::span<const LevelRecord> AllLevels();

// The board size of the band that serves `level`: 5 for 1..150 (also 0 or less), 6, 7, and 8 for
// 451 and above.
int BandSizeOf(int level);

// First level number of the band whose board size is `bandSize` (1, 151, 301, 451).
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
