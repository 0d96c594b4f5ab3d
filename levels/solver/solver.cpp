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

}  // namespace

std::optional<DifficultyParts> MeasureDifficultyWithin(const Puzzle& original,
                                                       std::int64_t nodeLimit) {
    const Puzzle puzzle = InCanonicalOrder(original);
    PathSearch expert(puzzle, true);
    expert.SetNodeLimit(nodeLimit);
    expert.Count(2);
    if (expert.gaveUp()) return std::nullopt;
    PathSearch beginner(puzzle, true, PathSearch::Rules::kEndsOnly);
    beginner.SetNodeLimit(nodeLimit);
    beginner.Count(2);
    if (beginner.gaveUp()) return std::nullopt;
    const std::int64_t guesses = expert.stats().guessNodes;
    const int depth = std::max(expert.stats().firstGuessDepth, 0);
    const std::int64_t beginnerGuesses = beginner.stats().guessNodes;
    const double figure = std::log2(1.0 + static_cast<double>(guesses)) + 0.5 * depth +
                          0.25 * std::log2(1.0 + static_cast<double>(beginnerGuesses));
    return DifficultyParts{guesses, depth, beginnerGuesses, figure};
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
