#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "levels/table/level_table.h"
#include "levels/table/packs.h"

namespace levels::generator {

// One entry per band of stored levels, index 0 the smallest board (levels::StoredBandIndex).
inline constexpr int kStoredBands = StoredBandCount();
template <typename T>
using PerBand = std::array<T, kStoredBands>;

// Rows the generator keeps exactly as players know them, pairs in colour order.
inline constexpr std::array<LevelRecord, 13> kFixedRows = {{
    {1, 5, {{{1, 17}, {2, 10}, {8, 11}, {9, 20}, {19, 25}}}},
    {2, 5, {{{3, 6}, {4, 19}, {7, 21}, {17, 20}, {9, 18}}}},
    {48, 5, {{{2, 17}, {7, 14}, {3, 13}, {16, 22}, {23, 25}}}},
    {126, 5, {{{23, 25}, {16, 22}, {3, 13}, {7, 14}, {2, 17}}}},
    {150, 5, {{{4, 5}, {14, 17}, {18, 25}, {1, 15}, {7, 24}}}},
    {151, 6, {{{14, 17}, {1, 11}, {2, 18}, {13, 30}, {29, 31}, {32, 36}}}},
    {200, 6, {{{1, 11}, {6, 12}, {9, 17}, {15, 23}, {14, 26}, {10, 22}}}},
    {218, 6, {{{1, 11}, {6, 12}, {9, 17}, {15, 23}, {14, 26}, {10, 22}}}},
    {300, 6, {{{33, 36}, {8, 32}, {1, 30}, {6, 17}, {11, 12}, {18, 21}}}},
    {301, 7, {{{1, 21}, {8, 44}, {9, 42}, {24, 49}, {19, 23}, {30, 47}, {31, 40}}}},
    {450, 7, {{{1, 16}, {6, 21}, {13, 28}, {8, 49}, {11, 32}, {31, 48}, {37, 41}}}},
    {451, 8, {{{8, 64}, {3, 59}, {4, 63}, {11, 62}, {12, 46}, {19, 54}, {20, 29}, {28, 37}}}},
    {600, 8, {{{2, 26}, {1, 31}, {6, 21}, {12, 46}, {34, 50}, {56, 61}, {48, 60}, {29, 37}}}},
}};

// Level 3 joins the two bottom-right cells of its board in one step.
inline constexpr int kOneStepLevel = 3;
inline constexpr Pair kOneStepPair = {24, 25};

// The only levels with more than one covering solution.
inline constexpr std::array<int, 18> kSeveralSolutionLevels = {
    25, 44, 118, 171, 202, 270, 307, 341, 351, 357, 358, 445, 475, 538, 539, 544, 569, 591};

inline constexpr int kNeighbourPairs = 395;            // pairs on neighbouring cells
inline constexpr int kLevelsWithNeighbourPairs = 309;  // levels holding at least one
inline constexpr int kLargerFirstPairs = 138;          // pairs stored larger box first
inline constexpr std::pair<int, int> kIdenticalLevels = {200, 218};
inline constexpr std::pair<int, int> kReorderedLevels = {48, 126};

// How every band of 150 levels is split between the packs, as offsets from its first level;
// `pack` indexes levels::kPacks (for the connect segment, the band's own connect pack).
struct Segment {
    std::string_view name;
    int firstOffset;
    int lastOffset;
    int pack;
};
inline constexpr std::array<Segment, 5> kSegments = {{
    {"Easy", 0, 14, 0},
    {"Mix collection", 15, 29, 7},
    {"connect", 30, 119, 2},
    {"All in one", 120, 134, 6},
    {"Extreme", 135, 149, 1},
}};

// A pack that climbs through the bands takes one segment of each; a connect pack takes the
// whole segment of its one band.
constexpr bool SegmentsMatchPacks() {
    for (const Segment& segment : kSegments) {
        const int length = segment.lastOffset - segment.firstOffset + 1;
        const int bands = segment.name == "connect" ? 1 : kStoredBands;
        if (bands * length != kPacks[segment.pack].size) return false;
    }
    return kSegments.back().lastOffset + 1 == kBandLength;
}
static_assert(SegmentsMatchPacks());

bool IsFixedLevel(int level);
bool HasSeveralSolutions(int level);  // one of kSeveralSolutionLevels
int SegmentOf(int level);             // index into kSegments

}  // namespace levels::generator
