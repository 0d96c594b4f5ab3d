#include "platform/core/entry_merge.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>

namespace platform {

namespace {

using Value = std::optional<int>;

Value Find(const PreferenceEntries& entries, const std::string& key) {
    const auto it = entries.find(key);
    return it == entries.end() ? Value{} : Value{it->second};
}

int Saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Lower is better; every value that is not above 0 is "none yet" and ranks last.
std::int64_t SetRank(int value) {
    return value > 0 ? value : std::numeric_limits<std::int64_t>::max();
}

// The combined value of an entry both sides hold (an absent one reads as the base, or 0).
// Only a change on both sides needs the rule: otherwise the side that changed it wins, so a
// game may still lower its own record (a hand-set entry, a script).
int Combine(MergeRule rule, int theirs, int base, int mine, bool changed) {
    if (!changed) return theirs;
    if (theirs == base) return mine;
    switch (rule) {
        case MergeRule::kCount:
            return Saturated(std::int64_t{theirs} + mine - base);
        case MergeRule::kHighest:
            return std::max(theirs, mine);
        case MergeRule::kLowestSet:
            return SetRank(theirs) < SetRank(mine) ? theirs : mine;
        case MergeRule::kOwn:
        case MergeRule::kLatest:
            break;
    }
    return mine;
}

}  // namespace

MergedEntries MergeEntries(const PreferenceEntries& theirs, const PreferenceEntries& base,
                           const PreferenceEntries& mine, const MergeRules& rules) {
    std::set<std::string, std::less<>> keys;
    for (const PreferenceEntries* side : {&theirs, &base, &mine})
        for (const auto& entry : *side)
            keys.insert(entry.first);

    MergedEntries merged;
    for (const std::string& key : keys) {
        const Value b = Find(base, key);
        const Value m0 = Find(mine, key);
        // Entries are never removed: one missing on a side is one that side left as it was.
        const Value m = m0 ? m0 : b;
        const Value t = Find(theirs, key) ? Find(theirs, key) : b;
        const bool changed = m != b;
        const MergeRule rule = rules ? rules(key) : MergeRule::kOwn;
        if (!t) {
            // Only this store has it.
            merged.stored[key] = *m;
            merged.mine[key] = *m;
            if (b) merged.base[key] = *b;
            continue;
        }
        if (!m) {
            // Only the other game has it.
            merged.stored[key] = *t;
            if (rule != MergeRule::kOwn) merged.mine[key] = merged.base[key] = *t;
            continue;
        }
        const int value = Combine(rule, *t, b.value_or(0), *m, changed);
        merged.stored[key] = value;
        if (rule == MergeRule::kOwn) {
            if (m0) merged.mine[key] = *m0;
            if (b) merged.base[key] = *b;
        } else {
            merged.mine[key] = value;
            merged.base[key] = *t;
        }
    }
    return merged;
}

}  // namespace platform
