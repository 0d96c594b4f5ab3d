/*
 * Tests a three-way merge of preference entries: what the storage holds now, the base this game
 * last knew, and the game's own values. Each table row runs one key through one rule and checks
 * all three results: what is stored, what the game holds afterwards, and the base for the next
 * merge. The last test covers several keys with no rule function.
 */
#include "platform/core/entry_merge.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace platform {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr std::optional<int> kNone;

// One entry "K" on each side (none: absent) under one rule, and what the merge makes of it.
struct Case {
    const char* what;
    MergeRule rule;
    std::optional<int> theirs, base, mine;
    int stored;
    std::optional<int> mineAfter, baseAfter;
};

// Counts add this game's gain to the stored value: 5 + (4 - 2) = 7, with an absent base taken as 0
// and the sum held at kMax. If the stored entry is gone, the game's full 4 is written, not just
// its gain of 2. For kLowestSet a negative value loses to a positive one, so 2 beats -3.
const Case kCases[] = {
    {"count: both added", MergeRule::kCount, 5, 2, 4, 7, 7, 5},
    {"count: only the other added", MergeRule::kCount, 5, 2, 2, 5, 5, 5},
    {"count: new on both sides", MergeRule::kCount, 3, kNone, 2, 5, 5, 3},
    {"count: saturates", MergeRule::kCount, kMax, 0, 5, kMax, kMax, kMax},
    {"count: the storage lost it", MergeRule::kCount, kNone, 2, 4, 4, 4, 2},
    {"highest: a worse later result", MergeRule::kHighest, 3, 0, 1, 3, 3, 3},
    {"highest: a better later result", MergeRule::kHighest, 3, 0, 5, 5, 5, 3},
    {"highest: lowered by this game alone", MergeRule::kHighest, 4, 4, 1, 1, 1, 4},
    {"lowest set: 1 beats a later 2", MergeRule::kLowestSet, 1, 0, 2, 1, 1, 1},
    {"lowest set: a later 1 beats 2", MergeRule::kLowestSet, 2, 0, 1, 1, 1, 2},
    {"lowest set: a mark beats none", MergeRule::kLowestSet, -3, 0, 2, 2, 2, -3},
    {"latest: this game's change", MergeRule::kLatest, 1, 0, 2, 2, 2, 1},
    {"latest: the other's change taken", MergeRule::kLatest, 1, 2, 2, 1, 1, 1},
    {"latest: only the other has it", MergeRule::kLatest, 1, kNone, kNone, 1, 1, 1},
    {"own: this game's change", MergeRule::kOwn, 4, 3, 5, 5, 5, 3},
    {"own: the other's change stored, not taken", MergeRule::kOwn, 4, 3, 3, 4, 3, 3},
    {"own: only the other has it", MergeRule::kOwn, 4, kNone, kNone, 4, kNone, kNone},
};

// An absent value becomes an empty map, not an entry of 0, so the two stay distinct in the
// comparisons.
PreferenceEntries One(std::optional<int> value) {
    return value ? PreferenceEntries{{"K", *value}} : PreferenceEntries{};
}

TEST(EntryMerge, EachRuleCombinesBothSides) {
    // The inner lambda copies rule, because it is used after the outer call has returned; it
    // ignores the key.
    const auto ruleOf = [](MergeRule rule) { return [rule](std::string_view) { return rule; }; };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const MergedEntries merged =
            MergeEntries(One(c.theirs), One(c.base), One(c.mine), ruleOf(c.rule));
        EXPECT_EQ(merged.stored, One(c.stored));
        EXPECT_EQ(merged.mine, One(c.mineAfter));
        EXPECT_EQ(merged.base, One(c.baseAfter));
    }
}

// A store given no rules keeps every entry its own: the later write wins, nothing is taken in.
TEST(EntryMerge, WithoutRulesEveryEntryIsOwn) {
    // A changed here, so 3 is stored; B changed only in the storage, so 7 stays there while the
    // game keeps 2; C is new here and is added.
    const MergedEntries merged = MergeEntries({{"A", 1}, {"B", 7}}, {{"A", 1}, {"B", 2}},
                                              {{"A", 3}, {"B", 2}, {"C", 4}}, nullptr);
    EXPECT_EQ(merged.stored, (PreferenceEntries{{"A", 3}, {"B", 7}, {"C", 4}}));
    EXPECT_EQ(merged.mine, (PreferenceEntries{{"A", 3}, {"B", 2}, {"C", 4}}));
}

}  // namespace
}  // namespace platform
