#pragma once

#include <vector>

#include "levels/generator/random.h"
#include "levels/solver/solver.h"

namespace levels::generator {

// A partition of a size x size board into `pathCount` simple paths of two cells or more, each
// path the list of its box numbers in order.
using PathCover = std::vector<std::vector<int>>;

// A random Hamiltonian path of the board (mixed by backbite moves from a snake), cut into
// `pathCount` pieces at random places.
PathCover RandomPathCover(int size, int pathCount, Random& random);

// The puzzle a cover makes: each path's two ends become a pair, smaller box first.
solver::Puzzle PuzzleOf(int size, const PathCover& cover);

}  // namespace levels::generator
