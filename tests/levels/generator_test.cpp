#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "levels/generator/cover_mutation.h"
#include "levels/generator/path_cover.h"
#include "levels/generator/puzzle_maker.h"
#include "levels/solver/solver.h"

namespace levels::generator {
namespace {

// Why `cover` is not a partition of the board into `count` paths of two cells or more, or "".
std::string CoverProblem(int size, const PathCover& cover, std::size_t count) {
    if (cover.size() != count) return "wrong number of paths";
    std::set<int> seen;
    for (const auto& path : cover) {
        if (path.size() < 2) return "path shorter than two cells";
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (path[i] < 1 || path[i] > size * size) return "box off the board";
            if (!seen.insert(path[i]).second) return "box in two places";
            if (i == 0) continue;
            const int a = path[i - 1] - 1, b = path[i] - 1;
            if (std::abs(a / size - b / size) + std::abs(a % size - b % size) != 1) {
                return "path takes a step that is not to a neighbour";
            }
        }
    }
    return static_cast<int>(seen.size()) == size * size ? "" : "cells left out";
}

TEST(PathCovers, RandomCoversAndTheirChangesStayPartitions) {
    Random random(9);
    for (int size = 4; size <= 8; ++size) {
        PathCover cover = RandomPathCover(size, size, random);
        ASSERT_EQ(CoverProblem(size, cover, static_cast<std::size_t>(size)), "");
        int applied = 0;
        for (int step = 0; step < 2000; ++step) {
            applied += MutateCover(size, cover, random);
            ASSERT_EQ(CoverProblem(size, cover, static_cast<std::size_t>(size)), "") << step;
        }
        EXPECT_GT(applied, 200);
    }
}

TEST(PuzzleMaker, MeetsItsGoalAndRepeatsPerTask) {
    for (int size : {5, 7}) {
        for (Goal goal : {Goal::kUniqueSolution, Goal::kSeveralSolutions}) {
            const Candidate made = MakeCandidateForTask(size, goal, 42, 3);
            const Candidate again = MakeCandidateForTask(size, goal, 42, 3);
            EXPECT_EQ(made.pairs, again.pairs);
            const solver::Puzzle puzzle{size, made.pairs};
            const std::int64_t wanted = goal == Goal::kUniqueSolution ? 1 : 2;
            EXPECT_EQ(solver::CountCoveringSolutions(puzzle, 100), wanted);
            EXPECT_EQ(made.solutions, wanted);
            EXPECT_EQ(made.neighbourPairs, CountNeighbourPairs(size, made.pairs));
            EXPECT_DOUBLE_EQ(made.difficulty, solver::Difficulty(puzzle));
        }
    }
    EXPECT_NE(MakeCandidateForTask(6, Goal::kUniqueSolution, 42, 3).pairs,
              MakeCandidateForTask(6, Goal::kUniqueSolution, 42, 4).pairs);
}

}  // namespace
}  // namespace levels::generator
