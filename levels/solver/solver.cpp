#include "levels/solver/solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "levels/solver/path_search.h"

namespace levels::solver {

std::optional<Solution> FindSolution(const Puzzle& puzzle, bool mustCover) {
    // A covering solution is also a plain one, and the covering search prunes far harder.
    PathSearch covering(puzzle, true);
    if (covering.Count(1, true) == 1) return covering.first();
    if (mustCover || !covering.valid()) return std::nullopt;
    PathSearch plain(puzzle, false);
    plain.Count(1, true);
    return plain.first();
}

std::vector<Solution> CoveringSolutions(const Puzzle& puzzle, std::int64_t cap) {
    PathSearch search(puzzle, true);
    return search.Collect(cap);
}

std::int64_t CountCoveringSolutions(const Puzzle& puzzle, std::int64_t cap) {
    PathSearch search(puzzle, true);
    return search.Count(cap);
}

namespace {

// Colour order and the sense of a pair do not change how hard a puzzle is, so the search that
// measures it always sees the pairs in one order.
Puzzle InCanonicalOrder(const Puzzle& puzzle) {
    Puzzle canonical = puzzle;
    for (Pair& pair : canonical.pairs) {
        if (pair.first > pair.second) std::swap(pair.first, pair.second);
    }
    std::sort(canonical.pairs.begin(), canonical.pairs.end(), [](const Pair& a, const Pair& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    return canonical;
}

// G and D from the expert search, then W from the beginner's unless the first two already
// pass `ceiling`. The expert search counts up to two solutions anyway, so it is the uniqueness
// proof too: it stops at a second solution, so a puzzle with several costs no more than a count.
std::optional<DifficultyParts> Measure(const Puzzle& original, std::int64_t nodeLimit,
                                       bool mustBeUnique, double ceiling) {
    const Puzzle puzzle = InCanonicalOrder(original);
    PathSearch expert(puzzle, true);
    expert.SetNodeLimit(nodeLimit);
    const std::int64_t solutions = expert.Count(2);
    if (expert.gaveUp() || (mustBeUnique && solutions != 1)) return std::nullopt;
    const std::int64_t guesses = expert.stats().guessNodes;
    const int depth = std::max(expert.stats().firstGuessDepth, 0);
    const double expertPart = std::log2(1.0 + static_cast<double>(guesses)) + 0.5 * depth;
    if (expertPart > ceiling) return std::nullopt;
    PathSearch beginner(puzzle, true, PathSearch::Rules::kEndsOnly);
    beginner.SetNodeLimit(nodeLimit);
    beginner.Count(2);
    if (beginner.gaveUp()) return std::nullopt;
    const std::int64_t beginnerGuesses = beginner.stats().guessNodes;
    const double figure = expertPart + 0.25 * std::log2(1.0 + static_cast<double>(beginnerGuesses));
    return DifficultyParts{guesses, depth, beginnerGuesses, figure, solutions};
}

}  // namespace

std::optional<DifficultyParts> MeasureDifficultyWithin(const Puzzle& puzzle,
                                                       std::int64_t nodeLimit) {
    return Measure(puzzle, nodeLimit, false, std::numeric_limits<double>::infinity());
}

std::optional<DifficultyParts> MeasureUniqueDifficultyWithin(const Puzzle& puzzle,
                                                             std::int64_t nodeLimit,
                                                             double ceiling) {
    return Measure(puzzle, nodeLimit, true, ceiling);
}

DifficultyParts MeasureDifficulty(const Puzzle& puzzle) {
    return *MeasureDifficultyWithin(puzzle, std::numeric_limits<std::int64_t>::max());
}

std::optional<std::int64_t> CountCoveringSolutionsWithin(const Puzzle& puzzle, std::int64_t cap,
                                                         std::int64_t nodeLimit) {
    PathSearch search(puzzle, true);
    search.SetNodeLimit(nodeLimit);
    const std::int64_t count = search.Count(cap);
    if (search.gaveUp()) return std::nullopt;
    return count;
}

double Difficulty(const Puzzle& puzzle) {
    return MeasureDifficulty(puzzle).figure;
}

}  // namespace levels::solver
