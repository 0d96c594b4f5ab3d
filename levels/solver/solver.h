#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "levels/table/level_table.h"

namespace levels::solver {

// A board of size x size cells (1 to kMaxBoardSize, 12) and its pairs (at most 16 up to 8 x 8,
// 24 past it), in box numbers.
struct Puzzle {
    int size;
    std::vector<Pair> pairs;
};

// Paths, one per pair in pair order, each the list of box numbers from pair.first to pair.second.
using Solution = std::vector<std::vector<int>>;

// One set of cell-disjoint paths joining every pair; with mustCover, one that also covers every
// cell. Empty when none exists or the puzzle is malformed.
std::optional<Solution> FindSolution(const Puzzle&, bool mustCover = true);

// The covering solutions, up to `cap` of them, in a fixed order.
std::vector<Solution> CoveringSolutions(const Puzzle&, std::int64_t cap);

// The exact number of covering solutions, counted up to `cap` (the result never exceeds it).
std::int64_t CountCoveringSolutions(const Puzzle&, std::int64_t cap);

// How hard the puzzle feels. A solver that applies every forced move before it guesses (a path
// end with one way on; an empty cell with only two ways in, which takes any path end among
// them; a region no pair can still fill) makes G guesses over the whole proof that the solution
// is unique and D guesses on the branch that finds it; a beginner who only sees path ends with one
// way on (and a cell that can no longer be filled) makes W guesses. Figure = log2(1 + G) + 0.5 D +
// 0.25 log2(1 + W): 0 means the simplest forced moves alone solve it. Past 8 x 8 the beginner
// gives up after 2000 nodes of search, and W is what they guessed by then.
double Difficulty(const Puzzle&);

// The parts of the difficulty figure, for reports.
struct DifficultyParts {
    std::int64_t guessNodes;          // G
    int guessDepth;                   // D
    std::int64_t beginnerGuessNodes;  // W
    double figure;
    std::int64_t solutions = 0;  // covering solutions, counted up to 2 by the same search as G
};
DifficultyParts MeasureDifficulty(const Puzzle&);

// The same two measures with a budget of search nodes each; nothing when a search runs out of
// it. The generator refuses such puzzles rather than wait on them.
std::optional<std::int64_t> CountCoveringSolutionsWithin(const Puzzle&, std::int64_t cap,
                                                         std::int64_t nodeLimit);
std::optional<DifficultyParts> MeasureDifficultyWithin(const Puzzle&, std::int64_t nodeLimit);

// The figure of a puzzle that must have exactly one covering solution, for a generator that only
// wants figures from `floor` up to `ceiling`: nothing when the count is not one, a search runs
// out of its budget, or G and D alone already put the figure above the ceiling, or below the
// floor with the most W a beginner's patience allows (then the second search, W's, is never
// run). The puzzle comes by value, here and below: the generator hands over one made for the
// call, which the measure puts in its canonical order in place rather than copy.
std::optional<DifficultyParts> MeasureUniqueDifficultyWithin(
    Puzzle, std::int64_t nodeLimit, double ceiling,
    double floor = -std::numeric_limits<double>::infinity());

// The expert's part of that figure, log2(1 + G) + 0.5 D, of a puzzle that must have exactly one
// covering solution (nothing otherwise, or when the search runs out of its budget): a cheap
// first look at a change, since W's search costs many times more.
std::optional<double> MeasureUniqueExpertPartWithin(Puzzle, std::int64_t nodeLimit);

}  // namespace levels::solver
