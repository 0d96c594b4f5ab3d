#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// How one preference entry combines when two games (two windows on one data folder, or two
// browser tabs) both hold it. The game's entries mean different things, so no single rule keeps
// them all: a count must add what each game added, a record must keep the better value.
enum class MergeRule {
    // The later write wins, and a running game keeps its own value in memory: the state of its
    // own screens (the pack and level open, a timed run, the board in progress) and its settings
    // as it shows them. Another game's value must not move this game's screens under it.
    kOwn,
    // The later write wins, and each game takes the other's value when it has not changed its
    // own (a level's latest mark).
    kLatest,
    // A count: each game adds what it counted since it last wrote or read.
    kCount,
    // A record where more is better (the most puzzles in a run, a flag once set).
    kHighest,
    // A record where the lowest value above 0 is best and 0 means none yet (1 best count, 2
    // more moves).
    kLowestSet,
};

// The rule of each key, handed to the stores when the game starts (the stores do not know the
// game's keys). Without one every entry is kOwn.
using MergeRules = std::function<MergeRule(std::string_view key)>;

using PreferenceEntries = std::map<std::string, int, std::less<>>;

// The entries of one store after meeting what another game stored.
struct MergedEntries {
    // What the storage holds now: the other game's entries with this store's changes since
    // `base` combined into them, each by its rule.
    PreferenceEntries stored;
    // What this store holds in memory now: `stored`, but for kOwn entries its own values.
    PreferenceEntries mine;
    // What this store's next changes are measured from once it has read `theirs` but not yet
    // written (`stored` once it has written it).
    PreferenceEntries base;
};

// `theirs` is what the storage holds now, `base` this store's entries as of its last write or
// read, `mine` its entries now. Entries are never removed, so a key `theirs` lacks (a storage
// emptied or replaced) counts as unchanged by the other game. Counts saturate at the integer's
// limits.
MergedEntries MergeEntries(const PreferenceEntries& theirs, const PreferenceEntries& base,
                           const PreferenceEntries& mine, const MergeRules& rules);

// The base to merge from when this store's own is lost: the storage no longer holds what it
// last wrote (moved aside, put back from a copy, replaced), so no one can tell which of a
// count's units both sides already share. A count then takes the smaller side as shared, so
// it comes out as the larger one and nothing is counted twice; every other entry this store
// holds otherwise counts as its own change.
PreferenceEntries AssumedBase(const PreferenceEntries& theirs, const PreferenceEntries& mine,
                              const MergeRules& rules);

}  // namespace platform
