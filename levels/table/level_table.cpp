#include "levels/table/level_table.h"

#include <algorithm>

namespace levels {

namespace detail {
// Compiled from levels/levels.tsv at build time.
extern const std::array<LevelRecord, kMaxLevel> kLevelRecords;
}  // namespace detail

std::span<const LevelRecord> AllLevels() {
    return detail::kLevelRecords;
}

BandLookup LookupInBand(int level, int bandSize) {
    BandLookup lookup{bandSize, std::vector<Pair>(static_cast<std::size_t>(std::max(bandSize, 0))),
                      false};
    const int first = BandFirstLevel(bandSize);
    if (first == 0 || level < first || level >= first + kBandLength) {
        return lookup;
    }
    const LevelRecord& record = AllLevels()[static_cast<std::size_t>(level - 1)];
    std::copy_n(record.pairs.begin(), bandSize, lookup.pairs.begin());
    lookup.found = true;
    return lookup;
}

}  // namespace levels
