#pragma once

#include <cstdint>
#include <vector>

#include "levels/generator/random.h"
#include "levels/table/level_table.h"

namespace levels::generator {

enum class Goal { kUniqueSolution, kSeveralSolutions };

// A generated puzzle with what the table selection needs to know about it.
struct Candidate {
    int size = 0;
    std::vector<Pair> pairs;     // smaller box first; the table decides order and orientation
    std::int64_t solutions = 0;  // covering solutions, counted up to kSolutionCap
    int neighbourPairs = 0;      // pairs whose two dots lie on neighbouring cells
    double difficulty = 0;
};

inline constexpr std::int64_t kSolutionCap = 64;

// Grows a random path cover of a size x size board into size pairs and reshapes it until the
// pairs have exactly one covering solution (or exactly two, for kSeveralSolutions): a change
// is kept when it does not move the solution count away from the goal. Restarts from a new
// cover when a climb stalls. Deterministic for a given generator state.
Candidate MakeCandidate(int size, Goal goal, Random& random);

// The candidate of one numbered task, from its own random stream.
Candidate MakeCandidateForTask(int size, Goal goal, std::uint64_t seed, std::uint64_t task);

int CountNeighbourPairs(int size, const std::vector<Pair>& pairs);

}  // namespace levels::generator
