#include "platform/core/entry_merge.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace platform {

namespace {

using Value = std::optional<int>;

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
    MergedEntries merged;
    // Each side's entries are sorted by key: one walk over all three, appending in key order.
    const auto put = [](PreferenceEntries& into, const std::string& key, int value) {
        into.emplace_hint(into.end(), key, value);
    };
    auto ti = theirs.begin(), bi = base.begin(), mi = mine.begin();
    while (ti != theirs.end() || bi != base.end() || mi != mine.end()) {
        const std::string* next = nullptr;
        if (ti != theirs.end()) next = &ti->first;
        if (bi != base.end() && (!next || bi->first < *next)) next = &bi->first;
        if (mi != mine.end() && (!next || mi->first < *next)) next = &mi->first;
        const std::string& key = *next;
        const auto take = [&key](auto& it, const PreferenceEntries& side) {
            return it != side.end() && it->first == key ? Value{(it++)->second} : Value{};
        };
        const Value t0 = take(ti, theirs);
        const Value b = take(bi, base);
        const Value m0 = take(mi, mine);
        // Entries are never removed: one missing on a side is one that side left as it was.
        const Value m = m0 ? m0 : b;
        const Value t = t0 ? t0 : b;
        const bool changed = m != b;
        if (!changed && t == b) {
            // Neither side changed it, whatever its rule (most entries, on most writes).
            put(merged.stored, key, *b);
            put(merged.base, key, *b);
            if (m0) put(merged.mine, key, *m0);
            continue;
        }
        const MergeRule rule = rules ? rules(key) : MergeRule::kOwn;
        if (!t) {
            // Only this store has it.
            put(merged.stored, key, *m);
            put(merged.mine, key, *m);
            if (b) put(merged.base, key, *b);
            continue;
        }
        if (!m) {
            // Only the other game has it.
            put(merged.stored, key, *t);
            if (rule != MergeRule::kOwn) {
                put(merged.mine, key, *t);
                put(merged.base, key, *t);
            }
            continue;
        }
        const int value = Combine(rule, *t, b.value_or(0), *m, changed);
        put(merged.stored, key, value);
        if (rule == MergeRule::kOwn) {
            if (m0) put(merged.mine, key, *m0);
            if (b) put(merged.base, key, *b);
        } else {
            put(merged.mine, key, value);
            put(merged.base, key, *t);
        }
    }
    return merged;
}

PreferenceEntries AssumedBase(const PreferenceEntries& theirs, const PreferenceEntries& mine,
                              const MergeRules& rules) {
    PreferenceEntries base;
    for (const auto& [key, value] : mine) {
        const auto other = theirs.find(key);
        if (other == theirs.end() || !rules || rules(key) != MergeRule::kCount) continue;
        base.emplace_hint(base.end(), key, std::min(value, other->second));
    }
    return base;
}

}  // namespace platform
