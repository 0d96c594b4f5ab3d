#include "levels/generator/band_maker.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "levels/generator/clean_cover.h"
#include "levels/solver/board_bits.h"
#include "levels/solver/sized_search.h"
#include "levels/solver/solver.h"
#include "levels/table/board_sizes.h"

namespace levels::generator {

namespace {

// Changes tried on the rows a first cover starts as, per cell: enough to carry it far from them.
constexpr int kMixPerCell = 10;
// Changes tried on a cover that missed the band before it is measured again, per cell: a few
// per cell already make another puzzle, and far fewer than a first mix.
constexpr int kRemixPerCell = 2;
// Changes tried in one step while mixing; each costs a copy of the cover and a look at it.
constexpr int kMixPerStep = 200;
// Steps of the band climb from one cover before it is mixed again.
constexpr int kBandSteps = 6;
// Changes looked at per step of the band climb. The expert's search, which also proves a change
// unique, is cheap next to the beginner's: it picks the most promising change (the highest G and
// D below the range, the lowest above) and only that one is rated in full.
constexpr int kChangesPerBandStep = 8;
// A few puzzles take the searches that count and rate them far longer than the rest; the
// maker refuses such a cover rather than wait on it (PathSearch nodes per search). Even the
// hardest band's levels are proved unique in a few thousand nodes.
constexpr std::int64_t kNodeBudget = 5000;
// The climb's first look at each change has a smaller budget: a change whose proof runs longer
// mostly lands far above the band, and eight such looks a step made the slowest levels.
constexpr std::int64_t kClimbLookBudget = 2000;
// A cover whose figure lies further than this from the band is mixed again rather than climbed:
// a climb seldom covers more, and each of its steps measures several changes.
constexpr double kClimbReach = 2.0;
// A change may take the figure this much further from the range: a climb that only accepts
// steps that are no worse stalls on ridges.
constexpr double kFigureSlack = 0.5;

// Smaller boards have too few clean covers for a climb to move between.
constexpr int kSmallestMadeSize = 4;

double DistanceToRange(double figure, BandRange range) {
    if (figure < range.low) return range.low - figure;
    if (figure >= range.high) return figure - range.high + 1e-9;
    return 0;
}

// The pair counts a cover can start from: the rows, some of them cut in two (into pieces of three
// cells or more).
int StartablePairs(int size, int pairs) {
    const int most = size >= 6 ? 2 * size : size;
    return std::clamp(pairs, size, std::min(most, solver::kMaxSearchPairs));
}

const GeneratedBands& BandsOf(int size) {
    return FindBoardSize(NearestSize(size, IsGenerated))->bands;
}

// One change of a cover with a unique solution looked at with the expert's search alone: it
// becomes `best` when it stays unique and is the most promising so far (the highest G and D
// while below the range, the lowest while above). `look` and `undo` only lend their memory.
void LookAtChange(int size, const PathCover& cover, bool below, Random& random, PathCover& best,
                  std::optional<double>& bestPart, PathCover& look, CoverUndo& undo) {
    look = cover;
    if (!MutateCleanCover(size, look, random, undo)) return;
    const auto part = solver::MeasureUniqueExpertPartWithin(PuzzleOf(size, look), kClimbLookBudget);
    if (part && (!bestPart || (below ? *part > *bestPart : *part < *bestPart))) {
        std::swap(best, look);
        bestPart = part;
    }
}

// The most promising change rated in full: kept when it takes the figure no more than the slack
// further from the range.
void TakeBestChange(int size, PathCover& cover, double& figure, BandRange range, PathCover& best) {
    // Above the range a change whose G and D alone are already too far up is refused unrated.
    const bool below = figure < range.low;
    const double ceiling = below ? std::numeric_limits<double>::infinity() : figure + kFigureSlack;
    const auto parts =
        solver::MeasureUniqueDifficultyWithin(PuzzleOf(size, best), kNodeBudget, ceiling);
    if (!parts) return;
    if (DistanceToRange(parts->figure, range) <= DistanceToRange(figure, range) + kFigureSlack) {
        std::swap(cover, best);  // best is looked for afresh next step
        figure = parts->figure;
    }
}

}  // namespace

BandRange RangeOf(int size, Band band) {
    const auto& edges = BandsOf(size).edges;
    const auto index = static_cast<std::size_t>(band);
    return {edges[index], edges[index + 1]};
}

int PairsOf(int size, Band band) {
    return BandsOf(size).pairs[static_cast<std::size_t>(band)];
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

BandLevelMaker::BandLevelMaker(int size, Band band, std::uint64_t seed)
    : size_(NearestSize(size, IsGenerated)),
      pairs_(StartablePairs(size_, PairsOf(size_, band))),
      range_(RangeOf(size_, band)),
      random_(Random::ForTask(
          seed, static_cast<std::uint64_t>(size_) * 8 + static_cast<std::uint64_t>(band))) {}

BandLevelMaker::BandLevelMaker(int size, int pairs, BandRange range, std::uint64_t seed)
    : size_(std::clamp(size, kSmallestMadeSize, solver::kMaxBoardSize)),
      pairs_(StartablePairs(size_, pairs)),
      range_(range),
      random_(Random::ForTask(seed, static_cast<std::uint64_t>(size_) * 8 + kBandCount)) {}

// Most clean covers are unique as they come, so a cover that is not, or whose figure is far
// from the band, is mixed a little further and measured again rather than repaired; one near the
// band climbs to it. Each call does one step, so the work can be spread over frames.
bool BandLevelMaker::Step() {
    switch (phase_) {
        case Phase::kNewCover:
            if (cover_.empty()) {
                cover_ = RowCover(size_, pairs_);
                steps_ = kMixPerCell * size_ * size_;
            } else {
                steps_ = kRemixPerCell * size_ * size_;
            }
            phase_ = Phase::kMix;
            return false;
        case Phase::kMix:
            for (int change = 0; change < kMixPerStep && steps_ > 0; ++change, --steps_)
                MutateCleanCover(size_, cover_, random_, undo_);
            if (steps_ == 0) phase_ = Phase::kMeasure;
            return false;
        case Phase::kMeasure: {
            // Further from the band than a climb would go: no need for W.
            const double ceiling = range_.high + kClimbReach;
            const double floor = range_.low - kClimbReach;
            const auto parts = solver::MeasureUniqueDifficultyWithin(PuzzleOf(size_, cover_),
                                                                     kNodeBudget, ceiling, floor);
            const bool near = parts && DistanceToRange(parts->figure, range_) <= kClimbReach;
            phase_ = near ? Phase::kRange : Phase::kNewCover;
            figure_ = near ? parts->figure : 0;
            steps_ = 0;
            return false;
        }
        case Phase::kRange:
            // A climb step looks at its changes one call at a time, then rates the best.
            if (looks_ == 0 && DistanceToRange(figure_, range_) == 0) {
                Finish();
            } else if (looks_ == 0 && steps_++ == kBandSteps) {
                phase_ = Phase::kNewCover;
            } else if (looks_ < kChangesPerBandStep) {
                if (looks_++ == 0) bestPart_.reset();
                LookAtChange(size_, cover_, figure_ < range_.low, random_, best_, bestPart_, look_,
                             undo_);
            } else {
                if (bestPart_) TakeBestChange(size_, cover_, figure_, range_, best_);
                looks_ = 0;
            }
            return phase_ == Phase::kDone;
        case Phase::kDone:
            break;
    }
    return true;
}

void BandLevelMaker::Finish() {
    level_ = {size_, PuzzleOf(size_, cover_).pairs, figure_};
    // The cover's order follows the board from one corner; a shuffled colour order keeps red
    // from always starting top left.
    for (std::size_t i = level_.pairs.size(); i > 1; --i)
        std::swap(level_.pairs[i - 1],
                  level_.pairs[static_cast<std::size_t>(random_.Below(static_cast<int>(i)))]);
    phase_ = Phase::kDone;
}

GeneratedLevel MakeBandLevel(int size, Band band, std::uint64_t seed) {
    BandLevelMaker maker(size, band, seed);
    while (!maker.Step()) {
    }
    return maker.Result();
}

}  // namespace levels::generator
