#include "levels/generator/band_maker.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "levels/generator/cover_mutation.h"
#include "levels/generator/path_cover.h"
#include "levels/solver/solver.h"

namespace levels::generator {

namespace {

// Per size 5 ... 8: the hardest "Easy" or "Mix collection" level and the easiest "Extreme" level
// of the stored table, fixed rows left out (they were not placed by difficulty). A unit test
// measures them again from the table.
struct BandEdges {
    double easyTop;
    double hardLow;
};
constexpr std::array<BandEdges, 4> kEdges = {{
    {2.0805, 3.2868},
    {2.5981, 5.7312},
    {3.7459, 9.3849},
    {6.7737, 14.1198},
}};

// Mutations tried on one cover before starting again from a new one. A climb that has not
// reached its goal by then is usually stuck on a plateau.
constexpr int kUniqueSteps = 3000;
constexpr int kBandSteps = 400;
// A few puzzles take the searches that count and rate them far longer than the rest; the
// climb refuses such a change rather than wait on it (PathSearch nodes per search).
constexpr std::int64_t kNodeBudget = 20000;
// Counts above this are all alike to the climb: far from unique.
constexpr std::int64_t kSolutionCap = 64;

solver::Puzzle PuzzleOf(int size, const PathCover& cover) {
    solver::Puzzle puzzle{size, {}};
    for (const auto& path : cover) {
        puzzle.pairs.push_back(
            {std::min(path.front(), path.back()), std::max(path.front(), path.back())});
    }
    return puzzle;
}

std::int64_t Solutions(int size, const PathCover& cover, std::int64_t cap) {
    return solver::CountCoveringSolutions(PuzzleOf(size, cover), cap);
}

double DistanceToRange(double figure, BandRange range) {
    if (figure < range.low) return range.low - figure;
    if (figure >= range.high) return figure - range.high + 1e-9;
    return 0;
}

// Reshapes the cover until its pairs have exactly one covering solution; false when it stalls.
bool ClimbToUnique(int size, PathCover& cover, Random& random) {
    std::int64_t solutions = Solutions(size, cover, kSolutionCap);
    for (int step = 0; step < kUniqueSteps && solutions != 1; ++step) {
        PathCover next = cover;
        if (!MutateCover(size, next, random)) continue;
        // Only whether the change keeps the count at or below the current one matters, so the
        // count can stop one past it: most changes are refused after a short search. At the cap
        // every count is alike and the climb wanders freely.
        const std::optional<std::int64_t> counted = solver::CountCoveringSolutionsWithin(
            PuzzleOf(size, next), std::min(solutions + 1, kSolutionCap), kNodeBudget);
        if (!counted || *counted == 0) continue;
        const std::int64_t nextSolutions = *counted;
        if (nextSolutions <= solutions) {
            cover = std::move(next);
            solutions = nextSolutions;
        }
    }
    return solutions == 1;
}

// Reshapes a cover with a unique solution, keeping it unique, until its figure lies in `range`;
// a change is kept when it brings the figure no further from the range.
bool ClimbToRange(int size, PathCover& cover, double& figure, BandRange range, Random& random) {
    for (int step = 0; step < kBandSteps && DistanceToRange(figure, range) > 0; ++step) {
        PathCover next = cover;
        if (!MutateCover(size, next, random)) continue;
        const solver::Puzzle puzzle = PuzzleOf(size, next);
        if (solver::CountCoveringSolutionsWithin(puzzle, 2, kNodeBudget) != 1) continue;
        const auto parts = solver::MeasureDifficultyWithin(puzzle, kNodeBudget);
        if (!parts) continue;
        const double nextFigure = parts->figure;
        if (DistanceToRange(nextFigure, range) <= DistanceToRange(figure, range)) {
            cover = std::move(next);
            figure = nextFigure;
        }
    }
    return DistanceToRange(figure, range) == 0;
}

}  // namespace

BandRange RangeOf(int size, Band band) {
    const BandEdges& edges = kEdges[static_cast<std::size_t>(std::clamp(size, 5, 8) - 5)];
    switch (band) {
        case Band::kEasy:
            return {0, edges.easyTop};
        case Band::kMedium:
            return {edges.easyTop, edges.hardLow};
        case Band::kHard:
            break;
    }
    return {edges.hardLow, std::numeric_limits<double>::infinity()};
}

std::string_view BandName(Band band) {
    constexpr std::array<std::string_view, kBandCount> kNames = {"Easy", "Medium", "Hard"};
    return kNames[static_cast<std::size_t>(band)];
}

std::optional<Band> BandNamed(std::string_view name) {
    for (int index = 0; index < kBandCount; ++index) {
        if (BandName(static_cast<Band>(index)) == name) return static_cast<Band>(index);
    }
    return std::nullopt;
}

GeneratedLevel MakeBandLevel(int size, Band band, std::uint64_t seed) {
    Random random = Random::ForTask(
        seed, static_cast<std::uint64_t>(size) * 8 + static_cast<std::uint64_t>(band));
    const BandRange range = RangeOf(size, band);
    for (;;) {
        PathCover cover = RandomPathCover(size, size, random);
        if (!ClimbToUnique(size, cover, random)) continue;
        const auto parts = solver::MeasureDifficultyWithin(PuzzleOf(size, cover), kNodeBudget);
        if (!parts) continue;
        double figure = parts->figure;
        if (!ClimbToRange(size, cover, figure, range, random)) continue;

        GeneratedLevel level{size, PuzzleOf(size, cover).pairs, figure};
        // The cover's order follows the board from one corner; a shuffled colour order keeps
        // red from always starting top left.
        for (std::size_t i = level.pairs.size(); i > 1; --i)
            std::swap(level.pairs[i - 1],
                      level.pairs[static_cast<std::size_t>(random.Below(static_cast<int>(i)))]);
        return level;
    }
}

}  // namespace levels::generator
