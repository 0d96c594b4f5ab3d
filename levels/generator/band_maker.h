#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "levels/generator/cover_mutation.h"
#include "levels/generator/path_cover.h"
#include "levels/generator/random.h"
#include "levels/table/level_table.h"

namespace levels::generator {

// The three difficulty bands a player can ask for. Each size cuts its own on the difficulty
// figure (levels/solver/solver.h) and plays each on its own number of pairs
// (levels::BoardSize::bands).
enum class Band { kEasy, kMedium, kHard };
inline constexpr int kBandCount = 3;

// Figures in [low, high) belong to the band.
struct BandRange {
    double low;
    double high;
};

// Of a size that endless or daily play offers (another size is taken as the nearest of them).
BandRange RangeOf(int size, Band band);
int PairsOf(int size, Band band);

std::string_view BandName(Band band);  // "Easy", "Medium", "Hard"
std::optional<Band> BandNamed(std::string_view name);

// A level with exactly one covering solution whose figure lies in the band, the same for the same
// size, band and seed on every platform. No path of that solution runs beside itself, so none is
// shorter than three cells and no two dots of a pair are neighbours. Pairs are in colour order,
// smaller box first.
struct GeneratedLevel {
    int size = 0;
    std::vector<Pair> pairs;
    double difficulty = 0;
};
GeneratedLevel MakeBandLevel(int size, Band band, std::uint64_t seed);

// The same level made one small step at a time, so a game can spread the work over frames.
class BandLevelMaker {
public:
    BandLevelMaker(int size, Band band, std::uint64_t seed);
    // A level of `pairs` pairs on any board the solver takes whose figure lies in `range`: for
    // measuring a size or a pair count before the table has bands for it. The pairs are taken
    // from size to twice the size (size alone below 6 x 6), and 24 at most.
    BandLevelMaker(int size, int pairs, BandRange range, std::uint64_t seed);
    // One step: a few hundred changes of the cover looked at without the solver, one cover
    // measured, one change looked at or one rated; true once the level is made.
    bool Step();
    bool Done() const { return phase_ == Phase::kDone; }
    const GeneratedLevel& Result() const { return level_; }

private:
    enum class Phase { kNewCover, kMix, kMeasure, kRange, kDone };
    void Finish();

    int size_;
    int pairs_;
    BandRange range_;
    Random random_;
    Phase phase_ = Phase::kNewCover;
    PathCover cover_;
    double figure_ = 0;
    int steps_ = 0;
    // The climb step under way: changes looked at, and the most promising of them.
    int looks_ = 0;
    PathCover best_;
    std::optional<double> bestPart_;
    // Memory the changes are made in, kept from one change to the next.
    PathCover look_;
    CoverUndo undo_;
    GeneratedLevel level_;
};

}  // namespace levels::generator
