#include "levels/solver/solver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "levels/solver/path_search.h"

namespace levels::solver {

std::int64_t CountCoveringSolutions(const Puzzle& puzzle, std::int64_t cap) {
    PathSearch search(puzzle, true);
    return search.Count(cap);
}

namespace {

// Colour order and the sense of a pair do not change how hard a puzzle is, so the search that
// measures it always sees the pairs in one order.
Puzzle InCanonicalOrder(Puzzle canonical) {
    for (Pair& pair : canonical.pairs) {
        if (pair.first > pair.second) std::swap(pair.first, pair.second);
    }
    std::sort(canonical.pairs.begin(), canonical.pairs.end(), [](const Pair& a, const Pair& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    return canonical;
}

// The order the pairs come in decides which path end the search extends first among equals, and
// past 8 x 8 one order can take a hundred times the nodes of another. The generator proves its
// levels unique within a budget in the canonical order, so the searches for their solutions
// (CoveringSolutions, FindSolution) run in that order too, and each path is put back into the
// puzzle's order and sense. Smaller boards keep their own order, which fixes the order of the
// stored levels' solutions.
std::vector<Solution> CoveringSolutionsInCanonicalOrder(const Puzzle& puzzle, std::int64_t cap) {
    const Puzzle canonical = InCanonicalOrder(puzzle);
    PathSearch search(canonical, true);
    std::vector<Solution> found = search.Collect(cap);
    for (Solution& solution : found) {
        Solution ordered;
        for (const Pair& pair : puzzle.pairs) {
            const Pair sorted{std::min(pair.first, pair.second), std::max(pair.first, pair.second)};
            const auto at = std::find(canonical.pairs.begin(), canonical.pairs.end(), sorted);
            std::vector<int> path =
                solution[static_cast<std::size_t>(at - canonical.pairs.begin())];
            if (path.front() != pair.first) std::reverse(path.begin(), path.end());
            ordered.push_back(std::move(path));
        }
        solution = std::move(ordered);
    }
    return found;
}

// G, D and the part of the figure they make, from the expert search of a canonical puzzle. The
// search counts up to two solutions anyway, so it is the uniqueness proof too; it stops at a
// second solution, so a puzzle with several costs no more than a count.
struct ExpertLook {
    std::int64_t solutions;
    std::int64_t guesses;
    int depth;
    double part;
};
std::optional<ExpertLook> LookAsExpert(const Puzzle& canonical, std::int64_t nodeLimit) {
    PathSearch expert(canonical, true);
    expert.SetNodeLimit(nodeLimit);
    const std::int64_t solutions = expert.Count(2);
    if (expert.gaveUp()) return std::nullopt;
    const std::int64_t guesses = expert.stats().guessNodes;
    const int depth = std::max(expert.stats().firstGuessDepth, 0);
    return ExpertLook{solutions, guesses, depth,
                      std::log2(1.0 + static_cast<double>(guesses)) + 0.5 * depth};
}

// A beginner's patience: the nodes of their search after which W is what they guessed so far.
// On boards past 8 x 8 a full beginner's proof runs to hundreds of thousands of nodes, while
// every stored level's takes under 100000, so their figures are whole.
std::int64_t BeginnerPatience(int size) {
    return size <= 8 ? std::numeric_limits<std::int64_t>::max() : 2000;
}

// The expert's look, then W from the beginner's search unless G and D already pass `ceiling`,
// or stay below `floor` whatever a patient beginner could guess.
std::optional<DifficultyParts> Measure(Puzzle original, std::int64_t nodeLimit, bool mustBeUnique,
                                       double ceiling, double floor) {
    const Puzzle puzzle = InCanonicalOrder(std::move(original));
    const auto expert = LookAsExpert(puzzle, nodeLimit);
    if (!expert || (mustBeUnique && expert->solutions != 1)) return std::nullopt;
    if (expert->part > ceiling) return std::nullopt;
    // A beginner guesses at most once per node of their search.
    const std::int64_t patience = BeginnerPatience(puzzle.size);
    if (expert->part + 0.25 * std::log2(1.0 + static_cast<double>(patience)) < floor)
        return std::nullopt;
    PathSearch beginner(puzzle, true, PathSearch::Rules::kEndsOnly);
    beginner.SetNodeLimit(std::min(nodeLimit, patience));
    beginner.Count(2);
    if (beginner.gaveUp() && nodeLimit < patience) return std::nullopt;
    const std::int64_t beginnerGuesses = beginner.stats().guessNodes;
    const double figure =
        expert->part + 0.25 * std::log2(1.0 + static_cast<double>(beginnerGuesses));
    return DifficultyParts{expert->guesses, expert->depth, beginnerGuesses, figure,
                           expert->solutions};
}

}  // namespace

std::optional<DifficultyParts> MeasureDifficultyWithin(const Puzzle& puzzle,
                                                       std::int64_t nodeLimit) {
    return Measure(puzzle, nodeLimit, false, std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity());
}

std::optional<DifficultyParts> MeasureUniqueDifficultyWithin(Puzzle puzzle, std::int64_t nodeLimit,
                                                             double ceiling, double floor) {
    return Measure(std::move(puzzle), nodeLimit, true, ceiling, floor);
}

std::optional<double> MeasureUniqueExpertPartWithin(Puzzle puzzle, std::int64_t nodeLimit) {
    const auto expert = LookAsExpert(InCanonicalOrder(std::move(puzzle)), nodeLimit);
    if (!expert || expert->solutions != 1) return std::nullopt;
    return expert->part;
}

DifficultyParts MeasureDifficulty(const Puzzle& puzzle) {
    return *MeasureDifficultyWithin(puzzle, std::numeric_limits<std::int64_t>::max());
}

std::vector<Solution> CoveringSolutions(const Puzzle& puzzle, std::int64_t cap) {
    if (puzzle.size > 8) return CoveringSolutionsInCanonicalOrder(puzzle, cap);
    PathSearch search(puzzle, true);
    return search.Collect(cap);
}

std::optional<Solution> FindSolution(const Puzzle& puzzle, bool mustCover) {
    // A covering solution is also a plain one, and the covering search prunes far harder.
    if (puzzle.size > 8) {
        std::vector<Solution> covering = CoveringSolutionsInCanonicalOrder(puzzle, 1);
        if (!covering.empty()) return covering.front();
    } else {
        PathSearch covering(puzzle, true);
        if (covering.Count(1, true) == 1) return covering.first();
    }
    if (mustCover) return std::nullopt;
    PathSearch plain(puzzle, false);
    if (!plain.valid()) return std::nullopt;
    plain.Count(1, true);
    return plain.first();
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
