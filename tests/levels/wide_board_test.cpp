#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "levels/generator/band_maker.h"
#include "levels/generator/path_cover.h"
#include "levels/generator/random.h"
#include "levels/solver/board_bits.h"
#include "levels/solver/sized_search.h"
#include "levels/solver/solver.h"
#include "levels/table/level_table.h"
#include "tests/levels/solution_check.h"

namespace levels::solver {
namespace {

using generator::Random;

struct Outcome {
    std::int64_t count;
    SearchStats stats;
    std::optional<Solution> first;
};

template <int Words>
Outcome Search(const Puzzle& puzzle, bool mustCover, SearchRules rules) {
    SizedSearch<Words> search(puzzle, mustCover, rules);
    EXPECT_TRUE(search.valid());
    const std::int64_t count = search.Count(3, true);
    return {count, search.stats(), search.first()};
}

void ExpectSameSearch(const Outcome& wide, const Outcome& narrow) {
    EXPECT_EQ(wide.count, narrow.count);
    EXPECT_EQ(wide.stats.nodes, narrow.stats.nodes);
    EXPECT_EQ(wide.stats.guessNodes, narrow.stats.guessNodes);
    EXPECT_EQ(wide.stats.firstGuessDepth, narrow.stats.firstGuessDepth);
    EXPECT_EQ(wide.first, narrow.first);
}

// The multiword layout (a spare column, rows straddling words) searches a board node for node
// as the one-word layout does, with every rule, on every stored level.
TEST(WideBoards, MultiwordSearchRetracesTheOneWordSearch) {
    for (const LevelRecord& record : AllLevels()) {
        const Puzzle puzzle{record.size,
                            {record.pairs.begin(), record.pairs.begin() + record.size}};
        SCOPED_TRACE(record.level);
        for (const auto& [mustCover, rules] :
             {std::pair{true, SearchRules::kAll}, std::pair{true, SearchRules::kEndsOnly}}) {
            const Outcome narrow = Search<1>(puzzle, mustCover, rules);
            ExpectSameSearch(Search<2>(puzzle, mustCover, rules), narrow);
            ExpectSameSearch(Search<3>(puzzle, mustCover, rules), narrow);
        }
        if (record.size <= 6) {
            ExpectSameSearch(Search<2>(puzzle, false, SearchRules::kAll),
                             Search<1>(puzzle, false, SearchRules::kAll));
        }
    }
}

Puzzle MirroredLeftToRight(const Puzzle& puzzle) {
    Puzzle mirrored = puzzle;
    const int n = puzzle.size;
    const auto mirror = [n](int box) {
        const int row = (box - 1) / n, column = (box - 1) % n;
        return row * n + (n - 1 - column) + 1;
    };
    for (Pair& pair : mirrored.pairs)
        pair = {mirror(pair.first), mirror(pair.second)};
    return mirrored;
}

// Boards past 8 x 8 take two and three words. A random path cover makes a puzzle with at least
// one covering solution; the solver finds a valid one, and the board's mirror image (which puts
// every east step where a west one was) has the same capped count. Some covers of large boards
// take the search far longer than others, so each size counts the first few covers that fit a
// budget of nodes.
TEST(WideBoards, SolvesBoardsUpToTheLargest) {
    constexpr std::int64_t kBudget = 100000;
    constexpr int kWanted = 3;
    Random random(23);
    for (int size = 9; size <= kMaxBoardSize; ++size) {
        int counted = 0;
        for (int draw = 0; draw < 12 && counted < kWanted; ++draw) {
            SCOPED_TRACE(std::to_string(size) + " draw " + std::to_string(draw));
            const Puzzle puzzle =
                generator::PuzzleOf(size, generator::RandomPathCover(size, 16, random));
            const std::optional<std::int64_t> count =
                CountCoveringSolutionsWithin(puzzle, 2, kBudget);
            if (!count) continue;
            ++counted;
            EXPECT_GE(*count, 1);
            const std::optional<Solution> solution = FindSolution(puzzle);
            ASSERT_TRUE(solution.has_value());
            EXPECT_EQ(testing::SolutionProblem(puzzle, *solution, true), "");
            EXPECT_EQ(CountCoveringSolutionsWithin(MirroredLeftToRight(puzzle), 2, 50 * kBudget),
                      count);
        }
        EXPECT_EQ(counted, kWanted) << size;
    }
}

// Endless play's climb reaches a unique covering solution on a 9 x 9 board, as the solver
// counts it, with the figure it reports.
TEST(WideBoards, MakesAUniqueNineByNine) {
    generator::BandLevelMaker maker(9, 9, {0, std::numeric_limits<double>::infinity()}, 1);
    while (!maker.Step()) {
    }
    const generator::GeneratedLevel& level = maker.Result();
    ASSERT_EQ(level.size, 9);
    ASSERT_EQ(level.pairs.size(), 9u);
    const Puzzle puzzle{9, level.pairs};
    EXPECT_EQ(CountCoveringSolutions(puzzle, 2), 1);
    EXPECT_DOUBLE_EQ(Difficulty(puzzle), level.difficulty);
    const std::optional<Solution> solution = FindSolution(puzzle);
    ASSERT_TRUE(solution.has_value());
    EXPECT_EQ(testing::SolutionProblem(puzzle, *solution, true), "");
}

}  // namespace
}  // namespace levels::solver
