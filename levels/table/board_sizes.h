#pragma once

#include <array>
#include <string_view>

namespace levels {

// Stored levels come in bands of this many, one band per board size that has them.
inline constexpr int kBandLength = 150;

// Where a size's stored levels lie on the difficulty figure of levels/solver/solver.h, for the
// words on the packs' labels (levels/table/packs.h): "Easy" below easyTop, "Hard" from hardLow,
// "Medium" between.
struct DifficultyCuts {
    double easyTop;
    double hardLow;
};

// The generator's bands of one size in the order easy, medium, hard: band b holds the figures
// in [edges[b], edges[b + 1]), and its levels have pairs[b] pairs. Fewer pairs make longer paths
// with more ways to go wrong, but also longer searches to make them: each band plays on a count
// whose levels reach it soonest, and its edges lie about four apart so that its levels play
// alike.
struct GeneratedBands {
    std::array<double, 4> edges;
    std::array<int, 3> pairs;
};

// One board size and everything the game offers on it.
struct BoardSize {
    int size;                      // cells along each side
    std::string_view name;         // object name of its endless and daily buttons
    std::string_view caption;      // what every button of the size reads
    int firstStoredLevel;          // its band of kBandLength stored levels starts here; 0: none
    int timedChoice;               // its timed-mode choice, the "TTB" entry (1 ...); 0: none
    std::string_view timedButton;  // the registry field of that choice's button
    bool endless;                  // offered by endless play
    bool daily;                    // one of the day's levels
    DifficultyCuts packCuts;       // for sizes with stored levels
    GeneratedBands bands;          // for endless and daily sizes
};

// In ascending size. The timed choices and stored bands follow that order, since "TTB" entries
// and level numbers already saved by players must keep their meaning. The pack cuts are where a
// size's packs lie on the figure: the hardest "Easy" or "Mix collection" level and the easiest
// "Extreme" one, fixed rows left out (a unit test measures them again). The generated bands are
// cut around the figures each band's pair count gives (bench_levels, docs/levelgen.md).
inline constexpr std::array<BoardSize, 8> kBoardSizes = {{
    {5, "5x5", "5 x 5", 1, 1, "CB55", true, true, {2.0805, 3.2868}, {{0, 1, 2.5, 5}, {5, 5, 5}}},
    {6,
     "6x6",
     "6 x 6",
     151,
     2,
     "CB66",
     true,
     true,
     {2.5981, 5.7312},
     {{0.5, 2.5, 5, 8}, {6, 6, 6}}},
    {7,
     "7x7",
     "7 x 7",
     301,
     3,
     "CB77",
     true,
     true,
     {3.7459, 9.3849},
     {{0.5, 3, 6.5, 10}, {7, 7, 7}}},
    {8,
     "8x8",
     "8 x 8",
     451,
     4,
     "CB88",
     true,
     true,
     {6.7737, 14.1198},
     {{2, 6, 9, 12.5}, {8, 8, 8}}},
    {9, "9x9", "9 x 9", 0, 0, "", true, false, {}, {{3, 7, 10.5, 14}, {12, 11, 10}}},
    {10, "10x10", "10 x 10", 0, 0, "", true, true, {}, {{4, 8, 12, 15.5}, {16, 15, 14}}},
    {11, "11x11", "11 x 11", 0, 0, "", true, false, {}, {{5, 9, 13, 17}, {19, 18, 17}}},
    {12, "12x12", "12 x 12", 0, 0, "", true, false, {}, {{6, 10, 14, 18}, {24, 23, 21}}},
}};

// The row of board size `size`, or nullptr when the game has no such size.
constexpr const BoardSize* FindBoardSize(int size) {
    for (const BoardSize& row : kBoardSizes) {
        if (row.size == size) return &row;
    }
    return nullptr;
}

// The row whose timed-mode choice is `choice`, or nullptr.
constexpr const BoardSize* FindTimedChoice(int choice) {
    for (const BoardSize& row : kBoardSizes) {
        if (row.timedChoice != 0 && row.timedChoice == choice) return &row;
    }
    return nullptr;
}

constexpr bool HasStoredLevels(const BoardSize& row) {
    return row.firstStoredLevel != 0;
}

constexpr int CountRows(bool (*has)(const BoardSize&)) {
    int count = 0;
    for (const BoardSize& row : kBoardSizes)
        count += has(row) ? 1 : 0;
    return count;
}

constexpr int StoredBandCount() {
    return CountRows(HasStoredLevels);
}

// Stored bands are numbered from 0 in ascending size: the index of a size's band (-1 for none),
// and the size of band `index` (0 for none).
constexpr int StoredBandIndex(int size) {
    const BoardSize* row = FindBoardSize(size);
    return row && HasStoredLevels(*row) ? (row->firstStoredLevel - 1) / kBandLength : -1;
}
constexpr int StoredBandSize(int index) {
    for (const BoardSize& row : kBoardSizes) {
        if (HasStoredLevels(row) && (row.firstStoredLevel - 1) / kBandLength == index)
            return row.size;
    }
    return 0;
}

// The smallest and largest size a predicate picks; 0 when it picks none.
constexpr int SmallestSize(bool (*has)(const BoardSize&)) {
    for (const BoardSize& row : kBoardSizes) {
        if (has(row)) return row.size;
    }
    return 0;
}
constexpr int LargestSize(bool (*has)(const BoardSize&)) {
    int largest = 0;
    for (const BoardSize& row : kBoardSizes) {
        if (has(row)) largest = row.size;
    }
    return largest;
}

constexpr bool OffersEndless(const BoardSize& row) {
    return row.endless;
}
constexpr bool OffersDaily(const BoardSize& row) {
    return row.daily;
}
constexpr bool IsTimedChoice(const BoardSize& row) {
    return row.timedChoice != 0;
}
constexpr bool IsGenerated(const BoardSize& row) {
    return row.endless || row.daily;
}
constexpr bool AnySize(const BoardSize&) {
    return true;
}

// The size a predicate picks that lies nearest to `size` (the smaller one of two as near): a
// stale or edited entry still lands on a size that is offered.
constexpr int NearestSize(int size, bool (*has)(const BoardSize&)) {
    int nearest = 0;
    for (const BoardSize& row : kBoardSizes) {
        if (!has(row)) continue;
        const int distance = row.size > size ? row.size - size : size - row.size;
        const int best = nearest > size ? nearest - size : size - nearest;
        if (nearest == 0 || distance < best) nearest = row.size;
    }
    return nearest;
}

// The next larger size a predicate picks, or 0 after the largest.
constexpr int NextSize(int size, bool (*has)(const BoardSize&)) {
    for (const BoardSize& row : kBoardSizes) {
        if (row.size > size && has(row)) return row.size;
    }
    return 0;
}

namespace detail {

// Bands that do not overlap, each with room for its pairs' paths of three cells or more.
constexpr bool BandsAreSound(const BoardSize& row) {
    const GeneratedBands& bands = row.bands;
    if (bands.edges[0] < 0) return false;
    for (std::size_t band = 0; band < bands.pairs.size(); ++band) {
        if (!(bands.edges[band] < bands.edges[band + 1])) return false;
        if (bands.pairs[band] < 1 || 3 * bands.pairs[band] > row.size * row.size) return false;
    }
    return true;
}

// Each band of a larger generated size starts and ends no lower than the same band of a smaller
// one.
constexpr bool BandsRiseWithSize() {
    // Edges copied rather than a pointer kept: a sanitizer build cannot compare one to null at
    // compile time.
    bool first = true;
    std::array<double, 4> previous{};
    for (const BoardSize& row : kBoardSizes) {
        if (!IsGenerated(row)) continue;
        for (std::size_t edge = 0; edge < previous.size(); ++edge) {
            if (!first && row.bands.edges[edge] < previous[edge]) return false;
        }
        previous = row.bands.edges;
        first = false;
    }
    return true;
}

constexpr bool RowsAreConsistent() {
    int previousSize = 0;
    int nextStoredLevel = 1;
    int nextTimedChoice = 1;
    for (const BoardSize& row : kBoardSizes) {
        if (row.size <= previousSize || row.name.empty() || row.caption.empty()) return false;
        previousSize = row.size;
        if (HasStoredLevels(row)) {
            if (row.firstStoredLevel != nextStoredLevel) return false;
            nextStoredLevel += kBandLength;
        }
        if (row.timedChoice != 0) {
            // A timed run draws its levels from the stored band.
            if (row.timedChoice != nextTimedChoice++ || !HasStoredLevels(row)) return false;
            if (row.timedButton.empty()) return false;
        }
        if (HasStoredLevels(row) &&
            !(0 < row.packCuts.easyTop && row.packCuts.easyTop < row.packCuts.hardLow))
            return false;
        if (IsGenerated(row) && !BandsAreSound(row)) return false;
    }
    return true;
}

}  // namespace detail

static_assert(detail::RowsAreConsistent(),
              "board sizes ascend, stored bands and timed choices follow one another from the "
              "first, every stored size has its pack cuts and every generated size sound bands");
static_assert(detail::BandsRiseWithSize(), "generated bands rise with the board size");

}  // namespace levels
