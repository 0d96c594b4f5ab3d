#pragma once

#include <cstdint>

#include "levels/solver/solver.h"

namespace levels::solver {

// Path-set counts by plain enumeration: every simple path of every pair in turn, with no pruning
// at all. Exponential, kept as the reference the fast search is checked against.
struct EnumeratedCounts {
    std::int64_t covering = 0;  // sets of paths that cover every cell
    std::int64_t any = 0;       // all sets of cell-disjoint paths joining every pair
};

// The puzzle must be well formed (boxes on the board, no box twice).
EnumeratedCounts CountByEnumeration(const Puzzle& puzzle);

}  // namespace levels::solver
