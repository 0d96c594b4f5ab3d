#include "services/statistics.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "levels/table/board_sizes.h"
#include "levels/table/packs.h"
#include "platform/core/local_date.h"
#include "services/marks.h"
#include "services/pref_keys.h"

namespace stats {

namespace {

std::chrono::sys_days DateOf(int yyyymmdd) {
    return std::chrono::sys_days{
        std::chrono::year_month_day{std::chrono::year{yyyymmdd / 10000},
                                    std::chrono::month{static_cast<unsigned>(yyyymmdd / 100 % 100)},
                                    std::chrono::day{static_cast<unsigned>(yyyymmdd % 100)}}};
}

int NumberOf(std::chrono::sys_days days) {
    const std::chrono::year_month_day date{days};
    return static_cast<int>(date.year()) * 10000 + static_cast<int>(unsigned(date.month())) * 100 +
           static_cast<int>(unsigned(date.day()));
}

bool Done(const platform::PreferenceStore& prefs, int yyyymmdd) {
    return prefs.GetInt(prefkeys::DailyDone(yyyymmdd)) == 1;
}

// Solved days in a row from `day` on, stepping with `step` (a solved `day` counts).
int RunFrom(const platform::PreferenceStore& prefs, int day, int (*step)(int)) {
    int run = 0;
    for (; Done(prefs, day); day = step(day))
        ++run;
    return run;
}

// The next date `step` away on the local calendar: calendar days, less any the local clock
// skipped. A zone skips one day at a time, so a few tries are plenty; the bound only keeps a
// broken zone from stepping on for ever.
int LocalStep(int yyyymmdd, std::chrono::days step) {
    std::chrono::sys_days day = DateOf(yyyymmdd) + step;
    for (int tries = 0; tries < 3 && !platform::LocalDateExists(NumberOf(day)); ++tries)
        day += step;
    return NumberOf(day);
}

}  // namespace

int DayBefore(int yyyymmdd) {
    return LocalStep(yyyymmdd, std::chrono::days{-1});
}

int DayAfter(int yyyymmdd) {
    return LocalStep(yyyymmdd, std::chrono::days{1});
}

int DailyStreak(const platform::PreferenceStore& prefs, int today) {
    return RunFrom(prefs, Done(prefs, today) ? today : DayBefore(today), DayBefore);
}

void RecordDailySolve(platform::PreferenceStore& prefs, int date, int size, bool best) {
    const std::string markKey = prefkeys::DailyMark(date, size);
    const int before = prefs.GetInt(markKey);
    if (best || before != marks::kBest)
        prefs.SetInt(markKey, best ? marks::kBest : marks::kMoreMoves);
    if (!marks::IsMark(before)) prefkeys::CountOne(prefs, prefkeys::kDailyLevels);
    if (!Done(prefs, date)) {
        prefkeys::CountOne(prefs, prefkeys::kDailyDays);
        prefs.SetInt(prefkeys::DailyDone(date), 1);
    }
    // A date solved late (a level opened before midnight) may join two runs.
    const int run = RunFrom(prefs, date, DayBefore) + RunFrom(prefs, DayAfter(date), DayAfter);
    if (run > prefs.GetInt(prefkeys::kBestStreak)) prefs.SetInt(prefkeys::kBestStreak, run);
}

Statistics Collect(const platform::PreferenceStore& prefs, int today) {
    Statistics figures;
    for (std::size_t i = 0; i < levels::kPacks.size(); ++i) {
        const int pack = static_cast<int>(i) + 1;
        PackFigures row{levels::kPacks[i].name, 0, levels::kPacks[i].size, 0};
        for (int level = 1; level <= row.total; ++level) {
            const int mark = prefs.GetInt(prefkeys::LevelMark(pack, level));
            row.solved += marks::IsMark(mark) ? 1 : 0;
            row.best += mark == marks::kBest ? 1 : 0;
        }
        figures.packs.push_back(row);
    }
    for (const levels::BoardSize& size : levels::kBoardSizes) {
        if (!levels::OffersEndless(size)) continue;
        EndlessFigures row{size.size, {}, {}};
        for (int band = 1; band <= 3; ++band) {
            const auto b = static_cast<std::size_t>(band - 1);
            row.solved[b] = prefkeys::ReadCount(prefs, prefkeys::EndlessSolved(size.size, band));
            row.best[b] = prefkeys::ReadCount(prefs, prefkeys::EndlessBest(size.size, band));
        }
        figures.endless.push_back(row);
    }
    DailyFigures& daily = figures.daily;
    daily.levels = prefkeys::ReadCount(prefs, prefkeys::kDailyLevels);
    daily.days = prefkeys::ReadCount(prefs, prefkeys::kDailyDays);
    daily.streak = DailyStreak(prefs, today);
    // Streaks run before the best one was kept: the current one is at least as long as that.
    daily.bestStreak = std::max(prefs.GetInt(prefkeys::kBestStreak), daily.streak);
    for (const levels::BoardSize& size : levels::kBoardSizes) {
        if (!levels::IsTimedChoice(size)) continue;
        TimedFigures row{size.size, {}};
        for (int time = 1; time <= 3; ++time)
            row.best[static_cast<std::size_t>(time - 1)] =
                prefs.GetInt(prefkeys::BestTimeTrack(size.timedChoice, time));
        figures.timed.push_back(row);
    }
    return figures;
}

}  // namespace stats
