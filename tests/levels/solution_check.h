/*
 * Judges a set of paths by the rules of the puzzle alone, without calling the solver, and returns
 * the first problem it meets as text that a test can compare with "".
 */
#pragma once

#include <cstdlib>
#include <set>
#include <string>

#include "levels/solver/solver.h"

namespace levels::testing {

// Why `solution` is not a valid set of paths for `puzzle` (covering when asked), or "".
inline std::string SolutionProblem(const solver::Puzzle& puzzle, const solver::Solution& solution,
                                   bool mustCover) {
    // With equal sizes, path p can be checked against pairs[p] without leaving the vector.
    if (solution.size() != puzzle.pairs.size()) return "wrong number of paths";
    std::set<int> dots, used;
    for (const Pair& pair : puzzle.pairs)
        dots.insert({pair.first, pair.second});
    const int n = puzzle.size;
    for (std::size_t p = 0; p < solution.size(); ++p) {
        const auto& path = solution[p];
        if (path.size() < 2) return "path too short";
        if (path.front() != puzzle.pairs[p].first || path.back() != puzzle.pairs[p].second) {
            return "path " + std::to_string(p) + " does not join its pair";
        }
        for (std::size_t i = 0; i < path.size(); ++i) {
            const int box = path[i];
            if (box < 1 || box > n * n) return "box off the board";
            if (!used.insert(box).second) return "box " + std::to_string(box) + " used twice";
            if (i > 0 && i + 1 < path.size() && dots.count(box)) return "path crosses a dot";
            if (i > 0) {
                const int a = path[i - 1] - 1, b = box - 1;
                // Rows and columns are compared apart because consecutive numbers need not touch:
                // with n = 5, boxes 5 and 6 give |0 - 1| + |4 - 0| = 5.
                if (std::abs(a / n - b / n) + std::abs(a % n - b % n) != 1) return "not a step";
            }
        }
    }
    // The set holds distinct boxes within 1..n * n, so its size alone tells whether the board is
    // full.
    if (mustCover && static_cast<int>(used.size()) != n * n) return "cells left uncovered";
    return {};
}

}  // namespace levels::testing
