#include "levels/table/pack_levels.h"

#include <algorithm>

#include "levels/table/level_table.h"
#include "levels/table/packs.h"

namespace levels {

namespace {

constexpr int kPackCount = static_cast<int>(kPacks.size());

std::string SizeText(int size) {
    return std::to_string(size) + "\u00d7" + std::to_string(size);
}

}  // namespace

// The climbing packs take, from every band in turn, a run of the same length: Easy and Mix
// collection from its start, Extreme and All in one from its end. A connect pack holds the middle
// of its own band.
int StoredLevelOf(int pack, int displayLevel) {
    const int bands = StoredBandCount();
    const int run = kPacks[0].size / bands;  // levels each band gives a climbing pack
    const int p = displayLevel;
    switch (pack) {
        case 1:
        case 2:
        case 7:
        case 8: {
            int k = 1;
            while (k * run < p)
                ++k;
            const int r = p % run == 0 ? run : p % run;
            if (pack == 1) return kBandLength * (k - 1) + r;
            if (pack == 8) return kBandLength * (k - 1) + run + r;
            if (pack == 2) return p + kBandLength * k - (kPacks[1].size * k) / bands;
            return p + kBandLength * k - (kPacks[1].size * (k + 1)) / bands;
        }
        case 3:
        case 4:
        case 5:
        case 6:
            return p + run + kPacks[7].size / bands + kBandLength * (pack - 3);
        default:
            return -1;
    }
}

PackSizes SizesOf(int pack) {
    if (pack < 1 || pack > kPackCount) return {};
    PackSizes sizes{BandSizeOf(StoredLevelOf(pack, 1)), 0};
    for (int level = 1; level <= kPacks[pack - 1].size; ++level) {
        const int size = BandSizeOf(StoredLevelOf(pack, level));
        sizes.smallest = std::min(sizes.smallest, size);
        sizes.largest = std::max(sizes.largest, size);
    }
    return sizes;
}

std::string AboutPack(int pack) {
    if (pack < 1 || pack > kPackCount) return {};
    const PackSizes sizes = SizesOf(pack);
    std::string text = SizeText(sizes.smallest);
    if (sizes.largest != sizes.smallest) text += "\u2013" + SizeText(sizes.largest);
    return text + " \u00b7 " + std::string(kPackDifficulty[static_cast<std::size_t>(pack - 1)]);
}

}  // namespace levels
