#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/preferences.h"

// The player's figures, as the statistics screen shows them, counted from the preference entries
// the game keeps (services/pref_keys.h) and nothing else.
namespace stats {

// One pack of levels/table/packs.h: its levels with a mark, out of all, and those in the best
// count.
struct PackFigures {
    std::string_view name;
    int solved = 0;
    int total = 0;
    int best = 0;
    friend bool operator==(const PackFigures&, const PackFigures&) = default;
};

// One endless size, by difficulty band (easy, medium, hard): levels solved, and solved in the best
// count ("EBest").
struct EndlessFigures {
    int size = 0;
    std::array<int, 3> solved{};
    std::array<int, 3> best{};
    friend bool operator==(const EndlessFigures&, const EndlessFigures&) = default;
};

// Daily levels solved, days with one solved, the streak now (as the daily screen shows it) and
// the longest one.
struct DailyFigures {
    int levels = 0;
    int days = 0;
    int streak = 0;
    int bestStreak = 0;
    friend bool operator==(const DailyFigures&, const DailyFigures&) = default;
};

// One timed-mode size: its best score for each length (30 s, 1 min, 2 min).
struct TimedFigures {
    int size = 0;
    std::array<int, 3> best{};
    friend bool operator==(const TimedFigures&, const TimedFigures&) = default;
};

struct Statistics {
    std::vector<PackFigures> packs;       // in home-screen order
    std::vector<EndlessFigures> endless;  // the sizes endless play offers, ascending
    DailyFigures daily;
    std::vector<TimedFigures> timed;  // the timed-mode choices, ascending
};

// Every figure, with `today` (yyyymmdd) the local date the streak runs up to.
Statistics Collect(const platform::PreferenceStore& prefs, int today);

// Dates as yyyymmdd numbers, stepping over a day the local clock skipped.
int DayBefore(int yyyymmdd);
int DayAfter(int yyyymmdd);

// The days in a row up to `today` with a daily level solved: today counts once solved, an
// unsolved today does not break the streak yet.
int DailyStreak(const platform::PreferenceStore& prefs, int today);

// Records a solve of the daily level of `size` on `date`, `best` when in the best count: its mark
// (a daily level keeps its best result: it is the same level however often it is played), the
// date's "D<date>" entry, the counters of levels and days solved for the first time, and the
// best streak, raised to the run of days through `date` and never lowered.
void RecordDailySolve(platform::PreferenceStore& prefs, int date, int size, bool best);

}  // namespace stats
