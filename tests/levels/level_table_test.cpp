/*
 * Pins down the stored table of 600 levels and the look-ups that serve it. The first tests fix the
 * shape of the records and some exact rows; the next ones run the solver over the levels, with
 * plain enumeration as a second opinion on the smaller boards. Totals, repeats and difficulty
 * medians then describe the table as a whole, so changing even one level can break several tests
 * at once. The two small converters below feed records to the solver in the form it takes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "levels/solver/enumeration.h"
#include "levels/solver/solver.h"
#include "levels/table/level_table.h"
#include "tests/levels/solution_check.h"

namespace levels {
namespace {

// The board size is also the number of pairs, so only the first `size` slots of the fixed array
// are copied. The slots after them hold {0, 0} and must not reach the solver.
std::vector<Pair> PairsOf(const LevelRecord& record) {
    return {record.pairs.begin(), record.pairs.begin() + record.size};
}

solver::Puzzle PuzzleOf(const LevelRecord& record) {
    return {record.size, PairsOf(record)};
}

// Boxes count from 1 along the rows, so one is taken off before splitting into row and column. On
// a 5 x 5 board 4 and 5 are neighbours, but 5 and 6 are not: they lie one row and four columns
// apart, a sum of 5.
bool AreNeighbours(int size, const Pair& pair) {
    const int a = pair.first - 1, b = pair.second - 1;
    return std::abs(a / size - b / size) + std::abs(a % size - b % size) == 1;
}

TEST(LevelTable, RecordsFillTheirBands) {
    const auto all = AllLevels();
    // Stops the test on a short table, because the loop below indexes up to 599.
    ASSERT_EQ(all.size(), 600u);
    for (int level = 1; level <= 600; ++level) {
        const LevelRecord& record = all[static_cast<std::size_t>(level - 1)];
        SCOPED_TRACE(level);
        ASSERT_EQ(record.level, level);
        // Integer division gives 150 levels to a size: level 150 yields 5 + 149 / 150 = 5, level
        // 151 yields 6 and level 600 yields 8.
        ASSERT_EQ(record.size, 5 + (level - 1) / 150);
        std::set<int> boxes;
        for (int p = 0; p < kMaxPairs; ++p) {
            const Pair& pair = record.pairs[static_cast<std::size_t>(p)];
            if (p >= record.size) {
                EXPECT_EQ(pair, (Pair{0, 0}));
                continue;
            }
            for (int box : {pair.first, pair.second}) {
                EXPECT_GE(box, 1);
                EXPECT_LE(box, record.size * record.size);
                // One set serves the whole record, so a box is caught whether it repeats within a
                // pair or across two pairs.
                EXPECT_TRUE(boxes.insert(box).second) << "box " << box << " holds two dots";
            }
        }
    }
}

TEST(LevelTable, FixedRowsAreKeptExactly) {
    // Order of pairs matters here as well as their content: levels 48 and 126 hold the same five
    // pairs in opposite order, and each must keep its own.
    const std::vector<LevelRecord> rows = {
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
    };
    for (const LevelRecord& row : rows)
        EXPECT_EQ(AllLevels()[static_cast<std::size_t>(row.level - 1)], row);
    const auto three = PairsOf(AllLevels()[2]);
    EXPECT_NE(std::find(three.begin(), three.end(), Pair{24, 25}), three.end());
}

TEST(LevelTable, ExactlyTheListedLevelsHaveSeveralCoveringSolutions) {
    // These 18 levels are the exceptions; the other 582 must have exactly one covering solution,
    // which is the total checked at the end.
    const std::set<int> several = {25,  44,  118, 171, 202, 270, 307, 341, 351,
                                   357, 358, 445, 475, 538, 539, 544, 569, 591};
    int unique = 0;
    for (const LevelRecord& record : AllLevels()) {
        const auto puzzle = PuzzleOf(record);
        // A limit of 2 is enough to tell one solution from several. A level with none would give 0
        // and fail against either expected value.
        const std::int64_t count = solver::CountCoveringSolutions(puzzle, 2);
        EXPECT_EQ(count, several.count(record.level) ? 2 : 1) << "level " << record.level;
        unique += count == 1;
        const auto solution = solver::FindSolution(puzzle);
        ASSERT_TRUE(solution.has_value()) << "level " << record.level;
        EXPECT_EQ(testing::SolutionProblem(puzzle, *solution, true), "")
            << "level " << record.level;
    }
    EXPECT_EQ(unique, 582);
}

// The same counts again by plain enumeration, on the bands where that takes well under a second
// (the 8 x 8 band takes a minute: levelcheck --enumerate, a slow test).
TEST(LevelTable, EnumerationAgreesUpToSevenBySeven) {
    // The first 450 levels are the three bands from 5 x 5 to 7 x 7. The enumerated count is cut to
    // 2 before comparing, because the solver was asked for no more than that.
    for (const LevelRecord& record : AllLevels().first(450)) {
        const auto reference = solver::CountByEnumeration(PuzzleOf(record));
        EXPECT_EQ(std::min<std::int64_t>(reference.covering, 2),
                  solver::CountCoveringSolutions(PuzzleOf(record), 2))
            << "level " << record.level;
        // Both methods agreeing on 0 would satisfy the comparison above, so a solution is demanded
        // separately.
        EXPECT_GE(reference.covering, 1) << "level " << record.level;
    }
}

TEST(LevelTable, NeighbourPairsAndPairSenseMatchTheirTotals) {
    // The comparisons below add 0 or 1 each. The pair total follows from the bands: 150 * (5 + 6 +
    // 7 + 8) = 3900.
    int neighbourPairs = 0, levelsWithThem = 0, largerFirst = 0, pairs = 0;
    for (const LevelRecord& record : AllLevels()) {
        int here = 0;
        for (const Pair& pair : PairsOf(record)) {
            here += AreNeighbours(record.size, pair);
            largerFirst += pair.first > pair.second;
            ++pairs;
        }
        neighbourPairs += here;
        levelsWithThem += here > 0;
    }
    EXPECT_EQ(neighbourPairs, 395);
    EXPECT_EQ(levelsWithThem, 309);
    EXPECT_EQ(largerFirst, 138);
    EXPECT_EQ(pairs, 3900);
}

TEST(LevelTable, OnlyTheKnownRepeats) {
    // The key ignores both the order of the pairs and which end comes first, so 2-17 and 17-2 make
    // the same puzzle.
    std::map<std::set<std::pair<int, int>>, std::vector<int>> levelsOfPuzzle;
    for (const LevelRecord& record : AllLevels()) {
        std::set<std::pair<int, int>> key;
        for (const Pair& pair : PairsOf(record)) {
            key.emplace(std::min(pair.first, pair.second), std::max(pair.first, pair.second));
        }
        levelsOfPuzzle[key].push_back(record.level);
    }
    std::vector<std::vector<int>> repeats;
    for (const auto& [key, levels] : levelsOfPuzzle) {
        if (levels.size() > 1) repeats.push_back(levels);
    }
    // The map runs in order of its keys, not of level numbers, so the groups are sorted before
    // they are compared.
    std::sort(repeats.begin(), repeats.end());
    EXPECT_EQ(repeats, (std::vector<std::vector<int>>{{48, 126}, {200, 218}}));
    // The two repeats differ in kind: 218 copies 200 pair for pair, while 126 has the pairs of 48
    // in another order.
    EXPECT_EQ(AllLevels()[199], (LevelRecord{200, AllLevels()[217].size, AllLevels()[217].pairs}));
    EXPECT_NE(AllLevels()[47].pairs, AllLevels()[125].pairs);
}

// Per band, the pack segments Easy, Mix collection, connect, All in one, Extreme.
TEST(LevelTable, DifficultyMediansRiseThroughEachBand) {
    // Each end is one past the segment's last offset, so the segments hold 15, 15, 90, 15 and 15
    // levels.
    const int segmentEnds[5] = {15, 30, 120, 135, 150};
    for (int band = 0; band < 4; ++band) {
        std::vector<double> medians;
        // Declared outside the segment loop so that each segment starts where the one before
        // stopped.
        int offset = 0;
        for (int end : segmentEnds) {
            std::vector<double> values;
            for (; offset < end; ++offset) {
                values.push_back(solver::Difficulty(
                    PuzzleOf(AllLevels()[static_cast<std::size_t>(band * 150 + offset)])));
            }
            std::sort(values.begin(), values.end());
            // With 15 values the median is the one at index 7; with 90 it is the mean of those at
            // 44 and 45.
            const std::size_t middle = values.size() / 2;
            medians.push_back(values.size() % 2 ? values[middle]
                                                : (values[middle - 1] + values[middle]) / 2);
        }
        SCOPED_TRACE(band + 5);
        for (std::size_t i = 1; i < medians.size(); ++i)
            EXPECT_LT(medians[i - 1], medians[i]);
        EXPECT_GE(medians.back(), medians.front() + 2.0);  // Extreme clearly harder than Easy
    }
}

TEST(LevelLookup, BandSizes) {
    // Numbers outside the table take the size of the nearest band. INT_MIN also catches a look-up
    // that subtracts 1 before clamping, which would overflow.
    const std::vector<std::pair<int, int>> cases = {
        {-5, 5},  {0, 5},   {1, 5},   {150, 5}, {151, 6},   {300, 6},     {301, 7},
        {450, 7}, {451, 8}, {600, 8}, {601, 8}, {10000, 8}, {INT_MIN, 5}, {INT_MAX, 8}};
    for (const auto& [level, size] : cases)
        EXPECT_EQ(BandSizeOf(level), size) << level;
}

TEST(LevelLookup, ServesRecordsOnlyInsideTheBand) {
    const BandLookup first = LookupInBand(1, 5);
    EXPECT_TRUE(first.found);
    EXPECT_EQ(first.size, 5);
    EXPECT_EQ(first.pairs, (std::vector<Pair>{{1, 17}, {2, 10}, {8, 11}, {9, 20}, {19, 25}}));
    EXPECT_EQ(LookupInBand(600, 8).pairs.back(), (Pair{29, 37}));
    EXPECT_EQ(LookupInBand(151, 6).pairs.size(), 6u);

    // A level is served only with its own band's size: 450 is stored, but as 7 x 7, so asking for
    // it at 8 misses. 601 misses too, although BandSizeOf clamps it to 8.
    const std::vector<std::pair<int, int>> outside = {{0, 5},   {151, 5}, {150, 6}, {301, 6},
                                                      {601, 8}, {450, 8}, {-1, 7}};
    for (const auto& [level, size] : outside) {
        const BandLookup lookup = LookupInBand(level, size);
        EXPECT_FALSE(lookup.found) << level;
        EXPECT_EQ(lookup.size, size);
        // A miss still carries one {0, 0} pair for each pair a board of the requested size would
        // have.
        EXPECT_EQ(lookup.pairs, std::vector<Pair>(static_cast<std::size_t>(size), Pair{0, 0}));
    }
}

}  // namespace
}  // namespace levels
