/*
 * Lists a puzzle's solutions and picks the path to hint by scoring each solution against what the
 * board holds. NextHint rates them through ClosenessOf, then walks the winner's colours with the
 * same OnItsPath test that the score counts. No state is kept between calls.
 */
#include "board/hint_choice.h"

#include <algorithm>

namespace boardhint {

using levels::solver::Solution;

std::vector<Solution> SolutionsOf(const levels::solver::Puzzle& puzzle) {
    std::vector<Solution> solutions = levels::solver::CoveringSolutions(puzzle, kMaxSolutions);
    if (solutions.empty()) {
        if (auto plain = levels::solver::FindSolution(puzzle, false)) solutions.push_back(*plain);
    }
    return solutions;
}

namespace {

// A completed path may have been drawn from either dot.
bool SamePath(const std::vector<int>& drawn, const std::vector<int>& path) {
    // The size test comes first because std::equal reads as many boxes from path as drawn has.
    // Drawn 3, 2, 1 matches path 1, 2, 3 through the reversed pass.
    return drawn.size() == path.size() && (std::equal(drawn.begin(), drawn.end(), path.begin()) ||
                                           std::equal(drawn.rbegin(), drawn.rend(), path.begin()));
}

bool OnItsPath(const BoardRecords& board, const Solution& solution, std::size_t colour) {
    return colour < board.completed.size() && SamePath(board.completed[colour], solution[colour]);
}

struct Closeness {
    int coloursOnPath = 0;
    int boxesAgreeing = 0;
    bool operator>(const Closeness& other) const {
        // Boxes only break ties: 2 colours on path with 5 boxes agreeing beats 1 colour with 20.
        return coloursOnPath != other.coloursOnPath ? coloursOnPath > other.coloursOnPath
                                                    : boxesAgreeing > other.boxesAgreeing;
    }
};

Closeness ClosenessOf(const BoardRecords& board, const Solution& solution) {
    Closeness c;
    for (std::size_t colour = 0; colour < solution.size(); ++colour) {
        if (OnItsPath(board, solution, colour)) ++c.coloursOnPath;
        for (int box : solution[colour])
            if (box >= 0 && box < static_cast<int>(board.boxColour.size()) &&
                board.boxColour[box] == static_cast<int>(colour))
                ++c.boxesAgreeing;
    }
    return c;
}

}  // namespace

std::optional<HintPath> NextHint(const std::vector<Solution>& solutions,
                                 const BoardRecords& board) {
    const Solution* closest = nullptr;
    Closeness best;
    for (const Solution& solution : solutions) {
        Closeness c = ClosenessOf(board, solution);
        // The null test lets the first solution in even when it scores 0 and 0; the strict
        // comparison keeps the earlier one on a tie.
        if (!closest || c > best) {
            closest = &solution;
            best = c;
        }
    }
    if (!closest) return std::nullopt;
    for (std::size_t colour = 0; colour < closest->size(); ++colour)
        if (!OnItsPath(board, *closest, colour))
            return HintPath{static_cast<int>(colour), (*closest)[colour]};
    return std::nullopt;
}

}  // namespace boardhint
