#include <algorithm>

#include "levels/table/level_table.h"

namespace levels {

int BandSizeOf(int level) {
    const int band = std::clamp((level - 1) / kBandLength, 0, 3);
    return 5 + band;
}

int BandFirstLevel(int bandSize) {
    return 1 + (bandSize - 5) * kBandLength;
}

}  // namespace levels
