/*
 * Tests the rules a level table must keep by running FindRuleBreaks on the committed table, which
 * must yield no breaks, and on copies each damaged in one way, which must yield the matching
 * message. The last test gives the table builder empty candidate pools and expects an error
 * instead of records.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "levels/generator/table_builder.h"
#include "levels/generator/table_figures.h"
#include "levels/table/level_table.h"

namespace levels::generator {
namespace {

std::vector<std::string> BreaksOf(const std::vector<LevelRecord>& records) {
    return FindRuleBreaks(records, MeasureTable(records));
}

// Matches part of a line, so one change may cause further breaks or a longer message without
// failing the case.
bool Mentions(const std::vector<std::string>& breaks, const std::string& what) {
    return std::any_of(breaks.begin(), breaks.end(), [&](const std::string& line) {
        return line.find(what) != std::string::npos;
    });
}

TEST(TableRules, CommittedTableKeepsThemAll) {
    const std::vector<LevelRecord> records(AllLevels().begin(), AllLevels().end());
    EXPECT_EQ(BreaksOf(records), std::vector<std::string>{});
}

TEST(TableRules, EachKindOfBreakIsReported) {
    const std::vector<LevelRecord> committed(AllLevels().begin(), AllLevels().end());
    struct Case {
        const char* what;
        void (*change)(std::vector<LevelRecord>&);
    };
    // Indexes are one below level numbers: t[3] is level 4. Copying level 25's pairs into level 4
    // puts both in the list of several solutions; the reverse copy takes level 25 off it, so the
    // list then begins with 44.
    const Case cases[] = {
        {"pairs with the larger box first: 139",
         [](std::vector<LevelRecord>& t) {
             Pair& pair = t[3].pairs[0];
             if (pair.first > pair.second) pair = t[3].pairs[1];
             std::swap(pair.first, pair.second);
         }},
        {"level 151 differs from its fixed row",
         [](std::vector<LevelRecord>& t) { std::swap(t[150].pairs[0], t[150].pairs[1]); }},
        {"identical levels: 4 = 5",
         [](std::vector<LevelRecord>& t) {
             t[4] = {5, 5, t[3].pairs};
         }},
        {"levels with several covering solutions: 4, 25",
         [](std::vector<LevelRecord>& t) {
             t[3] = {4, 5, t[24].pairs};
         }},
        {"levels with several covering solutions: 44",
         [](std::vector<LevelRecord>& t) {
             t[24] = {25, 5, t[3].pairs};
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so the changes do not add up.
        std::vector<LevelRecord> table = committed;
        c.change(table);
        EXPECT_TRUE(Mentions(BreaksOf(table), c.what)) << c.what;
    }
}

TEST(TableBuilder, ReportsPoolsTooSmall) {
    const BuiltTable built = BuildTable(CandidatePools{}, 1);
    EXPECT_TRUE(built.records.empty());
    EXPECT_EQ(built.error, "5 x 5: too few puzzles with several solutions");
}

}  // namespace
}  // namespace levels::generator
