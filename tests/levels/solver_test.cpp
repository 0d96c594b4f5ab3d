/*
 * Tests the solver in two ways: against CountByEnumeration, which supplies reference counts for
 * small boards, and against the stored levels, where its own functions must agree with each other.
 * Puzzles come from exhaustive placement, random draws, random path covers and the generator, and
 * the solutions found are checked by SolutionProblem. The later tests deal with the difficulty
 * figure and with the variants that take a budget, which return an empty optional when the budget
 * runs out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "levels/generator/path_cover.h"
#include "levels/generator/puzzle_maker.h"
#include "levels/generator/random.h"
#include "levels/solver/board_bits.h"
#include "levels/solver/enumeration.h"
#include "levels/solver/solver.h"
#include "levels/table/level_table.h"
#include "tests/levels/solution_check.h"

namespace levels::solver {
namespace {

using generator::Random;

// Compares the solver with enumeration on one puzzle: the count under a high cap, the count capped
// at 2, and the solutions found with and without the demand to cover the board. A failed ASSERT
// leaves only this function, so a caller's loop still goes on to its next puzzle.
void ExpectAgreesWithBruteForce(const Puzzle& puzzle) {
    const EnumeratedCounts reference = CountByEnumeration(puzzle);
    // Names the puzzle in failure messages, since the callers run through thousands. Reading
    // pairs[0] requires at least one pair.
    SCOPED_TRACE(::testing::Message()
                 << "size " << puzzle.size << " pairs " << puzzle.pairs.size() << " first "
                 << puzzle.pairs[0].first << "-" << puzzle.pairs[0].second);
    ASSERT_EQ(CountCoveringSolutions(puzzle, 1'000'000), reference.covering);
    ASSERT_EQ(CountCoveringSolutions(puzzle, 2), std::min<std::int64_t>(reference.covering, 2));
    const auto covering = FindSolution(puzzle);
    // Finding must agree with counting both ways: a solution where the reference has some, and
    // none where it has none.
    ASSERT_EQ(covering.has_value(), reference.covering > 0);
    if (covering) {
        ASSERT_EQ(testing::SolutionProblem(puzzle, *covering, true), "");
    }
    const auto plain = FindSolution(puzzle, false);
    ASSERT_EQ(plain.has_value(), reference.any > 0);
    if (plain) {
        ASSERT_EQ(testing::SolutionProblem(puzzle, *plain, false), "");
    }
}

// Every way to put `pairs` pairs on the board, visited by choosing the cells of each pair in turn.
template <typename Visit>
void ForEachPlacement(int size, int pairs, Visit visit) {
    std::vector<Pair> chosen;
    // One element more than there are boxes, so that box numbers, which start at 1, index it
    // directly.
    std::vector<bool> taken(static_cast<std::size_t>(size * size + 1), false);
    // A lambda cannot name itself, so it receives itself as an argument, and the recursion needs
    // the return type spelled out.
    const auto place = [&](auto& self, int lowestFirst) -> void {
        if (static_cast<int>(chosen.size()) == pairs) {
            visit(Puzzle{size, chosen});
            return;
        }
        // First boxes rise from pair to pair so that each placement is seen once.
        for (int a = lowestFirst; a <= size * size; ++a) {
            // Box a may already be the second box of an earlier pair, since only first boxes are
            // kept in rising order.
            if (taken[static_cast<std::size_t>(a)]) continue;
            taken[static_cast<std::size_t>(a)] = true;
            // Starting above a gives each pair one sense: 3-7 is visited, 7-3 is not.
            for (int b = a + 1; b <= size * size; ++b) {
                if (taken[static_cast<std::size_t>(b)]) continue;
                taken[static_cast<std::size_t>(b)] = true;
                chosen.push_back({a, b});
                self(self, a + 1);
                // The pair and its marks are undone after the recursion, so the next choice starts
                // from the same state as this one did.
                chosen.pop_back();
                taken[static_cast<std::size_t>(b)] = false;
            }
            taken[static_cast<std::size_t>(a)] = false;
        }
    };
    place(place, 1);
}

// Four pairs are the most that nine boxes can hold. The placements number 36, 378, 1260 and 945
// for one to four pairs.
TEST(SolverAgainstBruteForce, EveryPlacementOfOneToFourPairsOnThreeByThree) {
    for (int pairs = 1; pairs <= 4; ++pairs) {
        ForEachPlacement(3, pairs,
                         [](const Puzzle& puzzle) { ExpectAgreesWithBruteForce(puzzle); });
    }
}

TEST(SolverAgainstBruteForce, EveryPlacementOfOneToThreePairsOnFourByFour) {
    for (int pairs = 1; pairs <= 3; ++pairs) {
        ForEachPlacement(4, pairs,
                         [](const Puzzle& puzzle) { ExpectAgreesWithBruteForce(puzzle); });
    }
}

// Four pairs alone can be placed on 16 boxes in 12870 * 105 = 1351350 ways, so this test samples:
// 10000 draws with four pairs and 10000 with five.
TEST(SolverAgainstBruteForce, RandomPlacementsOfFourAndFivePairsOnFourByFour) {
    Random random(4);
    for (int trial = 0; trial < 20000; ++trial) {
        const int pairs = 4 + trial % 2;
        std::vector<int> boxes;
        // A repeated box is drawn again. At most 10 of the 16 boxes are needed, so there is always
        // a free one left to hit.
        while (static_cast<int>(boxes.size()) < 2 * pairs) {
            const int box = 1 + random.Below(16);
            if (std::find(boxes.begin(), boxes.end(), box) == boxes.end()) boxes.push_back(box);
        }
        Puzzle puzzle{4, {}};
        for (int p = 0; p < pairs; ++p)
            puzzle.pairs.push_back({boxes[2 * p], boxes[2 * p + 1]});
        ExpectAgreesWithBruteForce(puzzle);
    }
}

// Dots at the ends of a random path cover always have a covering solution and often several.
TEST(SolverAgainstBruteForce, RandomPathCoversOnFiveAndSixBoards) {
    Random random(56);
    int several = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int size = trial % 3 == 0 ? 6 : 5;
        const auto cover = generator::RandomPathCover(size, size, random);
        Puzzle puzzle{size, {}};
        for (const auto& path : cover)
            puzzle.pairs.push_back({path.front(), path.back()});
        const EnumeratedCounts reference = CountByEnumeration(puzzle);
        several += reference.covering > 1;
        // The cover that supplied the dots is itself a covering solution, so a reference of 0
        // would mean the enumeration missed it.
        ASSERT_GE(reference.covering, 1);
        ASSERT_EQ(CountCoveringSolutions(puzzle, 1'000'000), reference.covering);
    }
    EXPECT_GT(several, 50);  // the comparison really covered puzzles with several solutions
}

TEST(SolverAgainstBruteForce, GeneratedTwoSolutionPuzzles) {
    for (int size : {5, 6}) {
        for (std::uint64_t task = 0; task < 5; ++task) {
            const auto made =
                generator::MakeCandidateForTask(size, generator::Goal::kSeveralSolutions, 7, task);
            const Puzzle puzzle{size, made.pairs};
            const EnumeratedCounts reference = CountByEnumeration(puzzle);
            EXPECT_EQ(reference.covering, 2);
            // The cap of 100 lies well above the expected count, so 2 is the full number here and
            // not a count cut short.
            EXPECT_EQ(CountCoveringSolutions(puzzle, 100), 2);
        }
    }
}

TEST(SolverCounts, BuiltWithSeveralSolutions) {
    struct Case {
        Puzzle puzzle;
        std::int64_t covering;
    };
    // Each step changes the chequer colour. Covering 4 x 4 takes 15 steps and so must end on the
    // other colour, but boxes 1 and 16 share one; covering 3 x 3 takes 8 steps, which lets 1 and 9
    // be joined.
    const std::vector<Case> cases = {
        {{2, {{1, 2}}}, 1},  // only the long way round
        {{2, {{1, 4}}}, 0},  // opposite corners share a colour of the chequer: no cover
        {{3, {{1, 9}}}, 2},  // the row snake and the column snake
        {{3, {{1, 3}}}, 2},  // down, along and up the middle, or round the far side
        {{4, {{1, 16}}}, 0},
    };
    for (const Case& c : cases) {
        const EnumeratedCounts reference = CountByEnumeration(c.puzzle);
        EXPECT_EQ(reference.covering, c.covering) << c.puzzle.size;
        EXPECT_EQ(CountCoveringSolutions(c.puzzle, 100), c.covering) << c.puzzle.size;
    }
    EXPECT_EQ(CountCoveringSolutions({3, {{1, 9}}}, 1), 1);  // stops at the cap
}

TEST(SolverCounts, MalformedPuzzlesHaveNoSolution) {
    // In order: size 0, size above the maximum, no pairs, a box below 1, a box past 25 on a 5 x 5
    // board, a pair with both ends on one box, and two pairs sharing box 2.
    const std::vector<Puzzle> malformed = {
        {0, {{1, 2}}}, {kMaxBoardSize + 1, {{1, 2}}}, {5, {}}, {5, {{0, 3}}}, {5, {{3, 26}}},
        {5, {{4, 4}}}, {5, {{1, 2}, {2, 3}}},
    };
    for (const Puzzle& puzzle : malformed) {
        EXPECT_EQ(CountCoveringSolutions(puzzle, 10), 0);
        EXPECT_FALSE(FindSolution(puzzle, false).has_value());
    }
}

// The solutions listed for every stored level: as many as counted, each valid, no two alike,
// the first the one FindSolution gives; 18 levels have two.
TEST(SolverSolutions, ListsEveryCoveringSolutionOfTheStoredLevels) {
    int withTwo = 0;
    for (const LevelRecord& record : AllLevels()) {
        // A level has as many pairs as its board has rows, so only the first record.size entries
        // are taken.
        const Puzzle puzzle{record.size,
                            {record.pairs.begin(), record.pairs.begin() + record.size}};
        SCOPED_TRACE(record.level);
        const std::vector<Solution> solutions = CoveringSolutions(puzzle, 8);
        ASSERT_EQ(static_cast<std::int64_t>(solutions.size()), CountCoveringSolutions(puzzle, 8));
        ASSERT_FALSE(solutions.empty());
        // An optional equals a plain value only when it holds one, so finding no solution fails
        // here too.
        EXPECT_EQ(solutions.front(), FindSolution(puzzle));
        for (std::size_t i = 0; i < solutions.size(); ++i) {
            EXPECT_EQ(testing::SolutionProblem(puzzle, solutions[i], true), "");
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(solutions[i], solutions[j]);
        }
        if (solutions.size() == 2) ++withTwo;
    }
    EXPECT_EQ(withTwo, 18);
    EXPECT_EQ(CoveringSolutions({3, {{1, 9}}}, 1).size(), 1u);  // stops at the cap
}

TEST(SolverDifficulty, IgnoresColourOrderAndSense) {
    // The second puzzle has the same eight pairs in another order, seven of them with their ends
    // swapped.
    const Puzzle puzzle{
        8, {{2, 26}, {1, 31}, {6, 21}, {12, 46}, {34, 50}, {56, 61}, {48, 60}, {29, 37}}};
    Puzzle shuffled{8,
                    {{37, 29}, {60, 48}, {2, 26}, {21, 6}, {1, 31}, {46, 12}, {61, 56}, {50, 34}}};
    EXPECT_DOUBLE_EQ(Difficulty(puzzle), Difficulty(shuffled));
    EXPECT_GT(Difficulty(puzzle), 1.0);
    EXPECT_EQ(Difficulty({5, {{1, 17}, {2, 10}, {8, 11}, {9, 20}, {19, 25}}}), 0.0);
}

}  // namespace
}  // namespace levels::solver

namespace levels::solver {
namespace {

// A budget large enough changes nothing; one too small gives no answer rather than a wrong one.
TEST(SolverBudget, AnswersExactlyOrNotAtAll) {
    // Level numbers start at 1, hence the - 1 when indexing the table.
    for (int level : {451, 525, 600}) {
        const LevelRecord& record = AllLevels()[static_cast<std::size_t>(level - 1)];
        const Puzzle puzzle{record.size,
                            {record.pairs.begin(), record.pairs.begin() + record.size}};
        SCOPED_TRACE(level);
        EXPECT_EQ(CountCoveringSolutionsWithin(puzzle, 3, 1'000'000),
                  CountCoveringSolutions(puzzle, 3));
        const auto parts = MeasureDifficultyWithin(puzzle, 1'000'000);
        ASSERT_TRUE(parts);
        EXPECT_EQ(parts->figure, Difficulty(puzzle));
        // The budget is the last argument: 2 is too small for any of these levels, so the optional
        // comes back empty.
        EXPECT_FALSE(CountCoveringSolutionsWithin(puzzle, 3, 2));
        EXPECT_FALSE(MeasureDifficultyWithin(puzzle, 2));
    }
}

// The generator's measures give the same figure (and its G and D part) for a unique puzzle,
// nothing for one with two solutions, and skip the beginner's search only when G and D alone
// pass the ceiling.
TEST(SolverBudget, UniqueMeasureAgreesAndRefuses) {
    for (int level : {451, 525, 600}) {
        const LevelRecord& record = AllLevels()[static_cast<std::size_t>(level - 1)];
        const Puzzle puzzle{record.size,
                            {record.pairs.begin(), record.pairs.begin() + record.size}};
        SCOPED_TRACE(level);
        const DifficultyParts full = MeasureDifficulty(puzzle);
        const double inf = std::numeric_limits<double>::infinity();
        // An infinite ceiling refuses nothing on account of the figure, so only the budget or a
        // second solution could empty the result.
        const auto unique = MeasureUniqueDifficultyWithin(puzzle, 1'000'000, inf);
        ASSERT_TRUE(unique);
        EXPECT_EQ(unique->figure, full.figure);
        EXPECT_EQ(unique->beginnerGuessNodes, full.beginnerGuessNodes);
        EXPECT_EQ(unique->solutions, 1);
        // Takes the beginner's share back out of the figure to leave the G and D part. With 15
        // guess nodes, for example, that share would be 0.25 * log2(16) = 1.
        const double expertPart = full.figure - 0.25 * std::log2(1.0 + full.beginnerGuessNodes);
        // The ceiling is tried just above and just below the expert part. The small margin above
        // absorbs the rounding of the subtraction, so only the lower ceiling refuses.
        EXPECT_TRUE(MeasureUniqueDifficultyWithin(puzzle, 1'000'000, expertPart + 1e-9));
        EXPECT_FALSE(MeasureUniqueDifficultyWithin(puzzle, 1'000'000, expertPart - 1e-6));
        EXPECT_FALSE(MeasureUniqueDifficultyWithin(puzzle, 2, inf));
        const auto part = MeasureUniqueExpertPartWithin(puzzle, 1'000'000);
        ASSERT_TRUE(part);
        EXPECT_NEAR(*part, expertPart, 1e-9);
        EXPECT_FALSE(MeasureUniqueExpertPartWithin(puzzle, 2));
    }
    const generator::Candidate two =
        generator::MakeCandidateForTask(6, generator::Goal::kSeveralSolutions, 7, 1);
    const Puzzle several{two.size, two.pairs};
    // A cap of 3 tells exactly two solutions from more. The refusals below then come from the
    // second solution, as the budget is ample for MeasureDifficultyWithin.
    ASSERT_EQ(CountCoveringSolutions(several, 3), 2);
    EXPECT_EQ(MeasureDifficultyWithin(several, 1'000'000)->solutions, 2);
    EXPECT_FALSE(MeasureUniqueExpertPartWithin(several, 1'000'000));
    EXPECT_FALSE(
        MeasureUniqueDifficultyWithin(several, 1'000'000, std::numeric_limits<double>::infinity()));
}

}  // namespace
}  // namespace levels::solver
