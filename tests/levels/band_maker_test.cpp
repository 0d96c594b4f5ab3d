#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "levels/generator/band_maker.h"
#include "levels/generator/table_rules.h"
#include "levels/solver/solver.h"
#include "levels/table/board_sizes.h"
#include "tests/levels/solution_check.h"

namespace levels::generator {
namespace {

constexpr Band kBands[] = {Band::kEasy, Band::kMedium, Band::kHard};

bool AreNeighbours(int size, int boxA, int boxB) {
    const int a = boxA - 1, b = boxB - 1;
    return std::abs(a / size - b / size) + std::abs(a % size - b % size) == 1;
}

// Every generated level, at every size endless or daily play offers, has exactly one covering
// solution by the solver's own count, gives nothing away (no pair on neighbouring cells, no path
// of that solution under three cells), and its difficulty figure, measured again here, lies in
// the band asked for. A sample of seeds per band; bench_levels measures a thousand.
TEST(BandMaker, LevelsAreUniqueWithoutGiveawaysAndInTheirBand) {
    for (const BoardSize& row : kBoardSizes) {
        if (!IsGenerated(row)) continue;
        const int size = row.size;
        const int seeds = size <= 6 ? 20 : size <= 8 ? 8 : 3;
        for (Band band : kBands) {
            const BandRange range = RangeOf(size, band);
            for (int seed = 1; seed <= seeds; ++seed) {
                SCOPED_TRACE(std::to_string(size) + " " + std::string(BandName(band)) + " seed " +
                             std::to_string(seed));
                const GeneratedLevel level = MakeBandLevel(size, band, seed);
                ASSERT_EQ(level.size, size);
                ASSERT_EQ(static_cast<int>(level.pairs.size()), PairsOf(size, band));
                std::set<int> boxes;
                for (const Pair& pair : level.pairs) {
                    EXPECT_LT(pair.first, pair.second);
                    EXPECT_FALSE(AreNeighbours(size, pair.first, pair.second));
                    for (int box : {pair.first, pair.second}) {
                        EXPECT_TRUE(box >= 1 && box <= size * size);
                        boxes.insert(box);
                    }
                }
                EXPECT_EQ(boxes.size(), 2 * level.pairs.size());
                const solver::Puzzle puzzle{size, level.pairs};
                const auto solutions = solver::CoveringSolutions(puzzle, 2);
                ASSERT_EQ(solutions.size(), 1u);
                EXPECT_EQ(testing::SolutionProblem(puzzle, solutions[0], true), "");
                for (const auto& path : solutions[0])
                    EXPECT_GE(path.size(), 3u);
                const double figure = solver::Difficulty(puzzle);
                EXPECT_DOUBLE_EQ(figure, level.difficulty);
                EXPECT_GE(figure, range.low);
                EXPECT_LT(figure, range.high);
            }
        }
    }
}

// The bands of one size follow one another without overlapping, and each band of a larger size
// lies no lower than the same band of a smaller one.
TEST(BandMaker, BandsTileTheFigureAndRiseWithSize) {
    const BoardSize* previous = nullptr;
    for (const BoardSize& row : kBoardSizes) {
        if (!IsGenerated(row)) continue;
        SCOPED_TRACE(row.size);
        for (int b = 0; b + 1 < kBandCount; ++b) {
            EXPECT_EQ(RangeOf(row.size, static_cast<Band>(b)).high,
                      RangeOf(row.size, static_cast<Band>(b + 1)).low);
        }
        for (Band band : kBands) {
            EXPECT_LT(RangeOf(row.size, band).low, RangeOf(row.size, band).high);
            if (previous) {
                EXPECT_GE(RangeOf(row.size, band).low, RangeOf(previous->size, band).low);
                EXPECT_GE(RangeOf(row.size, band).high, RangeOf(previous->size, band).high);
            }
        }
        previous = &row;
    }
}

TEST(BandMaker, SameSeedSameLevelOtherSeedOtherLevel) {
    const GeneratedLevel a = MakeBandLevel(7, Band::kMedium, 42);
    const GeneratedLevel b = MakeBandLevel(7, Band::kMedium, 42);
    const GeneratedLevel c = MakeBandLevel(7, Band::kMedium, 43);
    EXPECT_EQ(a.pairs, b.pairs);
    EXPECT_NE(a.pairs, c.pairs);
}

// The packs' cuts are where the stored table's packs lie: "Easy" reaches the hardest "Easy" or
// "Mix collection" level of a size, "Hard" starts at its easiest "Extreme" level. The fixed rows
// were not placed by difficulty and are left out.
TEST(BandMaker, PackCutsAreTheTablesPackEdges) {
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
        const DifficultyCuts& cuts = FindBoardSize(size)->packCuts;
        EXPECT_NEAR(cuts.easyTop, easyTop, 1e-4);
        EXPECT_NEAR(cuts.hardLow, hardLow, 1e-4);
    }
}

TEST(BandMaker, BandNamesGoBothWays) {
    for (Band band : kBands)
        EXPECT_EQ(BandNamed(BandName(band)), band);
    EXPECT_FALSE(BandNamed("Extreme"));
}

}  // namespace
}  // namespace levels::generator
