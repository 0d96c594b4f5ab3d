#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "levels/generator/band_maker.h"
#include "levels/generator/table_rules.h"
#include "levels/solver/solver.h"

namespace levels::generator {
namespace {

constexpr Band kBands[] = {Band::kEasy, Band::kMedium, Band::kHard};

// Every generated level has exactly one covering solution by the solver's own count, and its
// difficulty figure, measured again here, lies in the band asked for.
TEST(BandMaker, LevelsAreUniqueAndInTheirBand) {
    for (int size = 5; size <= 8; ++size) {
        const int seeds = size == 8 ? 25 : 60;
        for (Band band : kBands) {
            const BandRange range = RangeOf(size, band);
            for (int seed = 1; seed <= seeds; ++seed) {
                SCOPED_TRACE(std::to_string(size) + " " + std::string(BandName(band)) + " seed " +
                             std::to_string(seed));
                const GeneratedLevel level = MakeBandLevel(size, band, seed);
                ASSERT_EQ(level.size, size);
                ASSERT_EQ(level.pairs.size(), static_cast<std::size_t>(size));
                std::set<int> boxes;
                for (const Pair& pair : level.pairs) {
                    EXPECT_LT(pair.first, pair.second);
                    for (int box : {pair.first, pair.second}) {
                        EXPECT_TRUE(box >= 1 && box <= size * size);
                        boxes.insert(box);
                    }
                }
                EXPECT_EQ(boxes.size(), static_cast<std::size_t>(2 * size));
                const solver::Puzzle puzzle{size, level.pairs};
                EXPECT_EQ(solver::CountCoveringSolutions(puzzle, 2), 1);
                const double figure = solver::Difficulty(puzzle);
                EXPECT_GE(figure, range.low);
                EXPECT_LT(figure, range.high);
            }
        }
    }
}

TEST(BandMaker, SameSeedSameLevelOtherSeedOtherLevel) {
    const GeneratedLevel a = MakeBandLevel(7, Band::kMedium, 42);
    const GeneratedLevel b = MakeBandLevel(7, Band::kMedium, 42);
    const GeneratedLevel c = MakeBandLevel(7, Band::kMedium, 43);
    EXPECT_EQ(a.pairs, b.pairs);
    EXPECT_NE(a.pairs, c.pairs);
}

// The bands are cut where the stored table's packs lie: "easy" reaches the hardest "Easy" or
// "Mix collection" level of a size, "hard" starts at its easiest "Extreme" level. The fixed
// rows were not placed by difficulty and are left out.
TEST(BandMaker, BandEdgesAreTheTablesPackEdges) {
    const auto all = AllLevels();
    for (int size = 5; size <= 8; ++size) {
        const int first = BandFirstLevel(size);
        double easyTop = 0;
        double hardLow = 1e9;
        for (int offset = 0; offset < kBandLength; ++offset) {
            const int level = first + offset;
            if (IsFixedLevel(level)) continue;
            const LevelRecord& record = all[static_cast<std::size_t>(level - 1)];
            const double figure = solver::Difficulty(
                {record.size, {record.pairs.begin(), record.pairs.begin() + record.size}});
            if (offset < 30) easyTop = std::max(easyTop, figure);
            if (offset >= 135) hardLow = std::min(hardLow, figure);
        }
        SCOPED_TRACE(size);
        EXPECT_NEAR(RangeOf(size, Band::kEasy).high, easyTop, 1e-4);
        EXPECT_NEAR(RangeOf(size, Band::kHard).low, hardLow, 1e-4);
        EXPECT_EQ(RangeOf(size, Band::kMedium).low, RangeOf(size, Band::kEasy).high);
        EXPECT_EQ(RangeOf(size, Band::kMedium).high, RangeOf(size, Band::kHard).low);
    }
}

TEST(BandMaker, BandNamesGoBothWays) {
    for (Band band : kBands)
        EXPECT_EQ(BandNamed(BandName(band)), band);
    EXPECT_FALSE(BandNamed("Extreme"));
}

}  // namespace
}  // namespace levels::generator
