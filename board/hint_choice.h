#pragma once

#include <optional>
#include <vector>

#include "levels/solver/solver.h"

namespace boardhint {

// What the board holds, in box numbers: each colour's completed path (empty when it has none),
// and the colour on every box (slot 0 unused, -1 for no colour).
struct BoardRecords {
    std::vector<std::vector<int>> completed;
    std::vector<int> boxColour;
};

struct HintPath {
    int colour;
    std::vector<int> boxes;  // from the pair's first dot to its second
};

// The solver's solutions of a level (the covering ones, or a plain one when none covers), found
// once per level; at most `kMaxSolutions` are kept.
std::vector<levels::solver::Solution> SolutionsOf(const levels::solver::Puzzle& puzzle);
inline constexpr int kMaxSolutions = 8;

// The first colour, in pair order, whose completed path is not its path in the solution closest
// to the board; empty when every colour already has its path, or there is no solution. Closest
// means most colours already on their path, then most boxes of the colour the solution gives
// them, then the solver's order: a hint never undoes an earlier one, so N hints solve N pairs.
std::optional<HintPath> NextHint(const std::vector<levels::solver::Solution>& solutions,
                                 const BoardRecords& board);

}  // namespace boardhint
