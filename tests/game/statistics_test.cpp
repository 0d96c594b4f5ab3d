// The statistics screen's figures, counted from a scripted mix of preference entries, and the
// daily counters and best streak kept as daily levels are solved.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include <string>
#include <utility>
#include <vector>

#include "levels/table/board_sizes.h"
#include "platform/core/preferences.h"
#include "services/pref_keys.h"
#include "services/statistics.h"

namespace {

using Entries = std::vector<std::pair<std::string, int>>;

platform::MemoryPreferenceStore StoreOf(const Entries& entries) {
    platform::MemoryPreferenceStore prefs;
    for (const auto& [key, value] : entries)
        prefs.SetInt(key, value);
    return prefs;
}

constexpr int kToday = 20270110;

TEST(Statistics, NothingPlayedCountsNothing) {
    const stats::Statistics s = stats::Collect(platform::MemoryPreferenceStore{}, kToday);
    ASSERT_EQ(s.packs.size(), 8u);
    EXPECT_EQ(s.packs[0], (stats::PackFigures{"Easy", 0, 60, 0}));
    EXPECT_EQ(s.packs[2], (stats::PackFigures{"5 * 5 connect", 0, 90, 0}));
    EXPECT_EQ(s.packs[7], (stats::PackFigures{"Mix collection", 0, 60, 0}));
    // A row per endless size of the table, in ascending size.
    const auto endlessSizes = static_cast<std::size_t>(levels::CountRows(levels::OffersEndless));
    ASSERT_EQ(s.endless.size(), endlessSizes);
    EXPECT_EQ(s.endless[0], (stats::EndlessFigures{5, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(s.endless.back().size, levels::LargestSize(levels::OffersEndless));
    EXPECT_EQ(s.daily, (stats::DailyFigures{0, 0, 0, 0}));
    ASSERT_EQ(s.timed.size(), 4u);
    EXPECT_EQ(s.timed[1], (stats::TimedFigures{6, {0, 0, 0}}));
}

TEST(Statistics, PacksCountMarksWithinTheirLevels) {
    struct Case {
        const char* what;
        Entries entries;
        int pack;  // 1 ...
        int solved, best;
    };
    const Case cases[] = {
        {"best and more moves", {{"P1L1", 1}, {"P1L2", 2}, {"P1L60", 1}}, 1, 3, 2},
        {"other values are no mark", {{"P2L1", 3}, {"P2L2", -1}, {"P2L3", 2}}, 2, 1, 0},
        {"past the pack's end", {{"P1L61", 1}, {"P1L0", 1}, {"P1L59", 2}}, 1, 1, 0},
        {"a 90-level pack to its end", {{"P3L90", 1}, {"P3L61", 1}, {"P4L90", 2}}, 3, 2, 2},
        {"another pack's marks", {{"P4L1", 1}, {"P5L1", 1}}, 6, 0, 0},
    };
    for (const Case& c : cases) {
        const stats::Statistics s = stats::Collect(StoreOf(c.entries), kToday);
        const stats::PackFigures& row = s.packs[static_cast<std::size_t>(c.pack - 1)];
        EXPECT_EQ(row.solved, c.solved) << c.what;
        EXPECT_EQ(row.best, c.best) << c.what;
    }
}

TEST(Statistics, EndlessAndTimedReadTheirEntries) {
    const stats::Statistics s = stats::Collect(StoreOf({{"ESolved51", 12},
                                                        {"EBest51", 5},
                                                        {"ESolved73", 4},
                                                        {"EBest82", 1},
                                                        {"ESeed61", 99},
                                                        {"BestTT530", 7},
                                                        {"BestTT660", 3},
                                                        {"BestTT890", 11},
                                                        {"BestTT8120", 50}}),
                                               kToday);
    EXPECT_EQ(s.endless[0], (stats::EndlessFigures{5, {12, 0, 0}, {5, 0, 0}}));
    EXPECT_EQ(s.endless[1], (stats::EndlessFigures{6, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(s.endless[2], (stats::EndlessFigures{7, {0, 0, 4}, {0, 0, 0}}));
    EXPECT_EQ(s.endless[3], (stats::EndlessFigures{8, {0, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(s.timed[0], (stats::TimedFigures{5, {7, 0, 0}}));
    EXPECT_EQ(s.timed[1], (stats::TimedFigures{6, {0, 3, 0}}));
    // The two-minute length is kept under 90.
    EXPECT_EQ(s.timed[3], (stats::TimedFigures{8, {0, 0, 11}}));
}

TEST(Statistics, DailyFigures) {
    struct Case {
        const char* what;
        Entries entries;
        stats::DailyFigures figures;
    };
    const Case cases[] = {
        {"counters as stored", {{"DailyLevels", 9}, {"DailyDays", 4}}, {9, 4, 0, 0}},
        {"today and the two days before",
         {{"D20270110", 1}, {"D20270109", 1}, {"D20270108", 1}, {"D20270106", 1}},
         {0, 0, 3, 3}},
        {"today unsolved keeps yesterday's streak",
         {{"D20270109", 1}, {"D20270108", 1}, {"BestStreak", 5}},
         {0, 0, 2, 5}},
        {"a gap of a day ends it", {{"D20270108", 1}, {"D20270107", 1}}, {0, 0, 0, 0}},
        {"across a month and a year",
         {{"D20270101", 1}, {"D20261231", 1}, {"D20261230", 1}},
         {0, 0, 0, 0}},
        {"marks alone are no done day", {{"D20270110S5", 1}}, {0, 0, 0, 0}},
        {"a current streak longer than the best kept",
         {{"D20270110", 1}, {"D20270109", 1}, {"BestStreak", 1}},
         {0, 0, 2, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stats::Collect(StoreOf(c.entries), kToday).daily, c.figures) << c.what;
    EXPECT_EQ(stats::Collect(StoreOf(cases[4].entries), 20270101).daily.streak, 3);
}

TEST(Statistics, DatesStepAcrossMonthsAndLeapDays) {
    EXPECT_EQ(stats::DayBefore(20270301), 20270228);
    EXPECT_EQ(stats::DayBefore(20280301), 20280229);
    EXPECT_EQ(stats::DayAfter(20261231), 20270101);
    EXPECT_EQ(stats::DayAfter(20280228), 20280229);
}

TEST(Statistics, DailySolvesCountLevelsAndDaysOnce) {
    platform::MemoryPreferenceStore prefs;
    stats::RecordDailySolve(prefs, 20270110, 5, false);
    EXPECT_EQ(prefs.GetInt("D20270110S5"), 2);
    EXPECT_EQ(prefs.GetInt("D20270110"), 1);
    // The same level again, now in the best count: its mark improves, nothing more is counted.
    stats::RecordDailySolve(prefs, 20270110, 5, true);
    EXPECT_EQ(prefs.GetInt("D20270110S5"), 1);
    // And again with more moves: the best result stays.
    stats::RecordDailySolve(prefs, 20270110, 5, false);
    EXPECT_EQ(prefs.GetInt("D20270110S5"), 1);
    stats::RecordDailySolve(prefs, 20270110, 6, true);
    EXPECT_EQ(prefs.GetInt(prefkeys::kDailyLevels), 2);
    EXPECT_EQ(prefs.GetInt(prefkeys::kDailyDays), 1);
    stats::RecordDailySolve(prefs, 20270111, 8, false);
    EXPECT_EQ(prefs.GetInt(prefkeys::kDailyLevels), 3);
    EXPECT_EQ(prefs.GetInt(prefkeys::kDailyDays), 2);
    const stats::DailyFigures figures = stats::Collect(prefs, 20270111).daily;
    EXPECT_EQ(figures, (stats::DailyFigures{3, 2, 2, 2}));
}

TEST(Statistics, BestStreakRisesWithTheRunAndIsNeverLowered) {
    struct Step {
        int date;
        int bestStreak;  // after the solve
    };
    const std::vector<Step> steps = {
        {20270101, 1},
        {20270102, 2},
        {20270103, 3},
        // A gap, then a new run: the best stays until the new run passes it.
        {20270105, 3},
        {20270106, 3},
        {20270107, 3},
        {20270108, 4},
        // The missing day solved late joins both runs: 1st to 8th.
        {20270104, 8},
        // Far later, a run of one.
        {20270301, 8},
    };
    platform::MemoryPreferenceStore prefs;
    for (const Step& step : steps) {
        stats::RecordDailySolve(prefs, step.date, 5, true);
        EXPECT_EQ(prefs.GetInt(prefkeys::kBestStreak), step.bestStreak) << step.date;
    }
    // A best kept from before (a longer streak) is never lowered by a shorter one.
    platform::MemoryPreferenceStore kept = StoreOf({{"BestStreak", 20}});
    stats::RecordDailySolve(kept, 20270110, 5, true);
    EXPECT_EQ(kept.GetInt(prefkeys::kBestStreak), 20);
    EXPECT_EQ(stats::Collect(kept, 20270110).daily.bestStreak, 20);
}

// The local clock of a zone that moved across the date line: Pacific/Apia went from 29 to 31
// December 2011. The test's process keeps the zone only while the test runs.
class SkippedDay : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/share/zoneinfo/Pacific/Apia"))
            GTEST_SKIP() << "no time zone data for Pacific/Apia (the tzdata package)";
        if (const char* zone = std::getenv("TZ")) saved_ = zone;
        ::setenv("TZ", "Pacific/Apia", 1);
        ::tzset();
        changed_ = true;
    }
    void TearDown() override {
        if (!changed_) return;
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> saved_;
    bool changed_ = false;
};

TEST_F(SkippedDay, IsNoGapInAStreak) {
    EXPECT_EQ(stats::DayBefore(20111231), 20111229);
    EXPECT_EQ(stats::DayAfter(20111229), 20111231);
    EXPECT_EQ(stats::DayBefore(20111229), 20111228);
    EXPECT_EQ(stats::DayAfter(20111231), 20120101);
    // Played on the 29th: on the 31st, unsolved yet, the streak still stands; solved, it is 2.
    EXPECT_EQ(stats::DailyStreak(StoreOf({{"D20111229", 1}}), 20111231), 1);
    EXPECT_EQ(stats::DailyStreak(StoreOf({{"D20111229", 1}, {"D20111231", 1}}), 20111231), 2);
    // The best streak joins the two days whichever is recorded last (a late solve of the 29th).
    for (const auto& [first, second] : {std::pair{20111229, 20111231}, {20111231, 20111229}}) {
        platform::MemoryPreferenceStore prefs;
        stats::RecordDailySolve(prefs, first, 5, true);
        stats::RecordDailySolve(prefs, second, 5, true);
        EXPECT_EQ(prefs.GetInt(prefkeys::kBestStreak), 2) << first << " then " << second;
    }
}

}  // namespace
