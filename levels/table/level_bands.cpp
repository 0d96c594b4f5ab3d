#include <algorithm>

#include "levels/table/level_table.h"

namespace levels {

int BandSizeOf(int level) {
    const int clamped = std::clamp(level, 1, kMaxLevel);
    return 5 + (clamped - 1) / kBandLength;
}

int BandFirstLevel(int bandSize) {
    return 1 + (bandSize - 5) * kBandLength;
}

}  // namespace levels
