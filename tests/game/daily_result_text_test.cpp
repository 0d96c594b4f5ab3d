// The shared text of a daily solve, exactly as a chat shows it.

#include <gtest/gtest.h>

#include <string>

#include "modes/daily_result_text.h"

namespace {

struct Case {
    DailyResult result;
    std::string heading;  // the first line
    std::string squares;  // the second
};

TEST(DailyResultText, DateSizeSquaresCountsHintAndStreak) {
    const Case cases[] = {
        // The best count: a green square per colour.
        {{.date = 20261225, .size = 6, .moves = 6, .best = 6, .hinted = false, .streak = 3},
         "dotlink daily 2026-12-25 · 6×6",
         "🟩🟩🟩🟩🟩🟩 6/6 moves · streak 3"},
        // Another date, across a year, with single-digit month and day: a yellow per extra move.
        {{.date = 20270103, .size = 8, .moves = 10, .best = 8, .hinted = false, .streak = 1},
         "dotlink daily 2027-01-03 · 8×8",
         "🟩🟩🟩🟩🟩🟩🟩🟩🟨🟨 10/8 moves · streak 1"},
        // A hint shows as a bulb and a word, whatever the moves.
        {{.date = 20260301, .size = 5, .moves = 5, .best = 5, .hinted = true, .streak = 12},
         "dotlink daily 2026-03-01 · 5×5",
         "🟩🟩🟩🟩🟩💡 5/5 moves · hint · streak 12"},
        {{.date = 20260301, .size = 5, .moves = 7, .best = 5, .hinted = true, .streak = 2},
         "dotlink daily 2026-03-01 · 5×5",
         "🟩🟩🟩🟩🟩🟨🟨💡 7/5 moves · hint · streak 2"},
        // Many extra moves keep the line short; no streak is left out rather than said as 0.
        {{.date = 20260704, .size = 7, .moves = 19, .best = 7, .hinted = false, .streak = 0},
         "dotlink daily 2026-07-04 · 7×7",
         "🟩🟩🟩🟩🟩🟩🟩🟨🟨🟨🟨🟨 19/7 moves"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyResultText(c.result), c.heading + "\n" + c.squares) << c.squares;
}

}  // namespace
