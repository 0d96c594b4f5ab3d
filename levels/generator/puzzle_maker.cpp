/*
 * Searches for puzzles by hill climbing over path covers. MakeCandidate draws a random cover,
 * changes copies of it with MutateCover, and has the solver count the solutions of each resulting
 * puzzle. The cover only supplies the pairs; the solution count steers the climb, and difficulty
 * is measured once at the end.
 */
#include "levels/generator/puzzle_maker.h"

#include <algorithm>
#include <cstdlib>

#include "levels/generator/cover_mutation.h"
#include "levels/generator/path_cover.h"
#include "levels/solver/solver.h"

namespace levels::generator {

namespace {

constexpr int kClimbSteps = 3000;

std::int64_t DistanceToGoal(std::int64_t solutions, Goal goal) {
    const std::int64_t wanted = goal == Goal::kUniqueSolution ? 1 : 2;
    return std::abs(solutions - wanted);
}

}  // namespace

int CountNeighbourPairs(int size, const std::vector<Pair>& pairs) {
    int count = 0;
    for (const Pair& pair : pairs) {
        const int a = pair.first - 1, b = pair.second - 1;
        if (std::abs(a / size - b / size) + std::abs(a % size - b % size) == 1) ++count;
    }
    return count;
}

Candidate MakeCandidate(int size, Goal goal, Random& random) {
    for (;;) {
        PathCover cover = RandomPathCover(size, size, random);
        std::int64_t solutions =
            solver::CountCoveringSolutions(PuzzleOf(size, cover), kSolutionCap);
        // A change that does not apply still uses up a step, so each climb ends.
        for (int step = 0; step < kClimbSteps && DistanceToGoal(solutions, goal) != 0; ++step) {
            PathCover next = cover;
            if (!MutateCover(size, next, random)) continue;
            const std::int64_t nextSolutions =
                solver::CountCoveringSolutions(PuzzleOf(size, next), kSolutionCap);
            // Equal distance is accepted too, which lets the climb drift across covers with the
            // same count instead of sticking at the first one.
            if (DistanceToGoal(nextSolutions, goal) <= DistanceToGoal(solutions, goal)) {
                cover = std::move(next);
                solutions = nextSolutions;
            }
        }
        // The climb ran out of steps short of the goal, so a fresh cover is drawn from the same
        // random stream.
        if (DistanceToGoal(solutions, goal) != 0) continue;
        const solver::Puzzle puzzle = PuzzleOf(size, cover);
        Candidate candidate{size, puzzle.pairs, solutions, 0, solver::Difficulty(puzzle)};
        candidate.neighbourPairs = CountNeighbourPairs(size, candidate.pairs);
        std::sort(candidate.pairs.begin(), candidate.pairs.end(),
                  [](const Pair& a, const Pair& b) { return a.first < b.first; });
        return candidate;
    }
}

Candidate MakeCandidateForTask(int size, Goal goal, std::uint64_t seed, std::uint64_t task) {
    // Size sits from bit 40 and goal at bit 32, so streams stay distinct while task numbers stay
    // below 2^32.
    const std::uint64_t stream =
        (static_cast<std::uint64_t>(size) << 40) ^ (static_cast<std::uint64_t>(goal) << 32) ^ task;
    Random random = Random::ForTask(seed, stream);
    return MakeCandidate(size, goal, random);
}

}  // namespace levels::generator
