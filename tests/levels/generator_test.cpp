#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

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

// A change that does not apply leaves the cover exactly as it was (order and sense of every
// path), and one that does is taken back exactly by what it kept: on random covers and on the
// rows cut into many short paths, where cuts and joins move paths to the end.
TEST(PathCovers, ChangesThatFailChangeNothingAndTheOthersCanBeTakenBack) {
    Random random(5);
    for (const auto& [size, paths] : {std::pair{5, 5}, {8, 8}, {8, 20}, {12, 24}, {12, 60}}) {
        SCOPED_TRACE(std::to_string(size) + " x " + std::to_string(paths));
        PathCover cover = RandomPathCover(size, paths, random);
        int applied = 0, failed = 0;
        for (int step = 0; step < 3000; ++step) {
            const PathCover before = cover;
            CoverUndo undo;
            undo.Clear();
            if (!MutateCover(size, cover, random, &undo)) {
                ++failed;
                ASSERT_EQ(cover, before) << step;
                continue;
            }
            ++applied;
            const PathCover after = cover;
            undo.Restore(cover);
            ASSERT_EQ(cover, before) << step;
            cover = after;
        }
        EXPECT_GT(applied, 300);
        EXPECT_GT(failed, 300);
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
