/*
 * Unpacks the build's byte table into full records, once, and copies single records out of it for
 * lookups by band.
 */
#include "levels/table/level_table.h"

#include <algorithm>

#include "levels/table/packed_level.h"

namespace levels {

namespace detail {
// Compiled from levels/levels.tsv at build time.
extern const std::array<PackedLevel, kMaxLevel> kPackedLevels;
}  // namespace detail

std::span<const LevelRecord> AllLevels() {
    // The lambda runs on the first call only, and the language makes that thread-safe. The
    // returned span points into this static array, so it stays valid after the call.
    static const std::array<LevelRecord, kMaxLevel> records = [] {
        std::array<LevelRecord, kMaxLevel> unpacked{};
        for (std::size_t i = 0; i < unpacked.size(); ++i) {
            const detail::PackedLevel& packed = detail::kPackedLevels[i];
            LevelRecord& record = unpacked[i];
            record.level = static_cast<int>(i) + 1;
            record.size = packed.size;
            for (std::size_t p = 0; p < record.pairs.size(); ++p)
                record.pairs[p] = {packed.boxes[2 * p], packed.boxes[2 * p + 1]};
        }
        return unpacked;
    }();
    return records;
}

BandLookup LookupInBand(int level, int bandSize) {
    // Without max, a negative size would turn into a huge unsigned count.
    BandLookup lookup{bandSize, std::vector<Pair>(static_cast<std::size_t>(std::max(bandSize, 0))),
                      false};
    const int first = BandFirstLevel(bandSize);
    // For size 6, first is 151, so levels 151 to 300 pass. This also keeps the index level - 1
    // inside the table.
    if (first == 0 || level < first || level >= first + kBandLength) {
        return lookup;
    }
    const LevelRecord& record = AllLevels()[static_cast<std::size_t>(level - 1)];
    std::copy_n(record.pairs.begin(), bandSize, lookup.pairs.begin());
    lookup.found = true;
    return lookup;
}

}  // namespace levels
