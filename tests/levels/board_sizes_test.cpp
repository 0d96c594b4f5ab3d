/*
 * Checks the board size rows against the stored levels and tries the size look-ups with values
 * inside and outside their range. The rows are the common ground: level numbers, band indexes and
 * timed choices must all lead back to the same row.
 */
#include "levels/table/board_sizes.h"

#include <gtest/gtest.h>

#include "levels/table/level_table.h"

namespace levels {
namespace {

// Each size with stored levels owns its band of the stored table, record for record.
TEST(BoardSizes, StoredBandsHoldRecordsOfTheirSize) {
    const auto all = AllLevels();
    // Counts the stored rows met so far and so doubles as the expected band index, which means
    // those rows must stand in band order.
    int bands = 0;
    for (const BoardSize& row : kBoardSizes) {
        if (!HasStoredLevels(row)) continue;
        EXPECT_EQ(StoredBandIndex(row.size), bands);
        EXPECT_EQ(StoredBandSize(bands), row.size);
        ++bands;
        for (int level = row.firstStoredLevel; level < row.firstStoredLevel + kBandLength;
             ++level) {
            ASSERT_EQ(all[static_cast<std::size_t>(level - 1)].size, row.size) << level;
            ASSERT_EQ(BandSizeOf(level), row.size) << level;
        }
    }
    EXPECT_EQ(bands * kBandLength, static_cast<int>(all.size()));
}

// An entry saved before (or edited by hand) keeps landing on an offered size.
TEST(BoardSizes, NearestAndNextOfferedSize) {
    struct Case {
        int size, nearestEndless, nextDaily;
    };
    // The nearest size clamps at both ends, while the next one is strictly larger: 5 gives 6, 8
    // skips to 10, and 0 means none is left.
    for (const Case& c : {Case{-3, 5, 5}, Case{4, 5, 5}, Case{5, 5, 6}, Case{7, 7, 8},
                          Case{8, 8, 10}, Case{10, 10, 0}, Case{40, 12, 0}}) {
        EXPECT_EQ(NearestSize(c.size, OffersEndless), c.nearestEndless) << c.size;
        EXPECT_EQ(NextSize(c.size, OffersDaily), c.nextDaily) << c.size;
    }
}

TEST(BoardSizes, TimedChoicesNameTheirSize) {
    EXPECT_EQ(FindTimedChoice(0), nullptr);
    EXPECT_EQ(FindTimedChoice(5), nullptr);
    for (int choice = 1; choice <= 4; ++choice) {
        const BoardSize* row = FindTimedChoice(choice);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->size, choice + 4);
        EXPECT_EQ(BandFirstLevel(row->size), row->firstStoredLevel);
    }
    // Levels count from 1, so 0 can stand for a size without a stored band.
    EXPECT_EQ(BandFirstLevel(4), 0);
    EXPECT_EQ(BandFirstLevel(9), 0);
}

}  // namespace
}  // namespace levels
