/*
 * Maps a level to its band's board size and a size back to the band's first level, both read from
 * kBoardSizes.
 */
#include <algorithm>

#include "levels/table/level_table.h"

namespace levels {

int BandSizeOf(int level) {
    const int clamped = std::clamp(level, 1, kMaxLevel);
    for (const BoardSize& row : kBoardSizes) {
        // The first match wins, so the rows must ascend: level 150 is below 1 + 150 and gives 5,
        // level 151 falls through to 6.
        if (HasStoredLevels(row) && clamped < row.firstStoredLevel + kBandLength) return row.size;
    }
    return 0;  // not reached: the bands cover 1 ... kMaxLevel
}

int BandFirstLevel(int bandSize) {
    const BoardSize* row = FindBoardSize(bandSize);
    return row ? row->firstStoredLevel : 0;
}

}  // namespace levels
