#pragma once

#include <array>
#include <string_view>

namespace levels {

// Stored levels come in bands of this many, one band per board size that has them.
inline constexpr int kBandLength = 150;

// Where the generator cuts its difficulty bands on the figure of levels/solver/solver.h: "easy"
// below easyTop, "hard" from hardLow, "medium" between.
struct DifficultyCuts {
    double easyTop;
    double hardLow;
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
    DifficultyCuts cuts;           // the generator's bands, for endless and daily sizes
};

// In ascending size. The timed choices and stored bands follow that order, since "TTB" entries
// and level numbers already saved by players must keep their meaning. The cuts of a size with
// stored levels are where its packs lie on the figure: the hardest "Easy" or "Mix collection"
// level and the easiest "Extreme" one, fixed rows left out (a unit test measures them again).
inline constexpr std::array<BoardSize, 4> kBoardSizes = {{
    {5, "5x5", "5 x 5", 1, 1, "CB55", true, true, {2.0805, 3.2868}},
    {6, "6x6", "6 x 6", 151, 2, "CB66", true, true, {2.5981, 5.7312}},
    {7, "7x7", "7 x 7", 301, 3, "CB77", true, true, {3.7459, 9.3849}},
    {8, "8x8", "8 x 8", 451, 4, "CB88", true, true, {6.7737, 14.1198}},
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
        if (IsGenerated(row) && !(0 < row.cuts.easyTop && row.cuts.easyTop < row.cuts.hardLow))
            return false;
    }
    return true;
}

}  // namespace detail

static_assert(detail::RowsAreConsistent(),
              "board sizes ascend, stored bands and timed choices follow one another from the "
              "first, and every generated size has its difficulty cuts");

}  // namespace levels
