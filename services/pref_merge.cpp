#include "services/pref_merge.h"

#include <array>

#include "services/pref_keys.h"

namespace prefkeys {

namespace {

using platform::MergeRule;

struct MergeRow {
    // The key's text, with '#' for the number a key family puts there (one digit or more).
    std::string_view pattern;
    MergeRule rule;
};

// Every key the game writes. Counts add what each game counted; records keep the better value
// (more puzzles in a run, a longer streak, a better daily mark); a pack mark takes the later
// solve, as a solve always overwrites it; everything a running game shows of its own screens
// and settings stays its own.
constexpr std::array kMergeTable{
    MergeRow{"P#L#", MergeRule::kLatest},
    MergeRow{"ESolved#", MergeRule::kCount},
    MergeRow{"EBest#", MergeRule::kCount},
    MergeRow{"ESeed#", MergeRule::kOwn},
    MergeRow{"D#S#", MergeRule::kLowestSet},
    MergeRow{"D#", MergeRule::kHighest},
    MergeRow{kDailyLevels, MergeRule::kCount},
    MergeRow{kDailyDays, MergeRule::kCount},
    MergeRow{kBestStreak, MergeRule::kHighest},
    MergeRow{"BestTT#", MergeRule::kHighest},
    MergeRow{kGuideSeen, MergeRule::kHighest},
    MergeRow{kRateUs, MergeRule::kHighest},
    // A running game's own state.
    MergeRow{kPackNo, MergeRule::kOwn},
    MergeRow{kDisplayLevelNo, MergeRule::kOwn},
    MergeRow{kLevels, MergeRule::kOwn},
    MergeRow{kTimeTrack, MergeRule::kOwn},
    MergeRow{kPause, MergeRule::kOwn},
    MergeRow{kTimeTrackBoard, MergeRule::kOwn},
    MergeRow{kTimeTrackTime, MergeRule::kOwn},
    MergeRow{kTimeTrackSolved, MergeRule::kOwn},
    MergeRow{kTimeTrackIndex, MergeRule::kOwn},
    MergeRow{kEndlessSize, MergeRule::kOwn},
    MergeRow{kEndlessBand, MergeRule::kOwn},
    MergeRow{"ResumeCarry#", MergeRule::kOwn},
    MergeRow{"ResumeStep#", MergeRule::kOwn},
    MergeRow{kResumeKind, MergeRule::kOwn},
    MergeRow{kResumePack, MergeRule::kOwn},
    MergeRow{kResumeLevel, MergeRule::kOwn},
    MergeRow{kResumeSize, MergeRule::kOwn},
    MergeRow{kResumeBand, MergeRule::kOwn},
    MergeRow{kResumeSeed, MergeRule::kOwn},
    MergeRow{kResumeDate, MergeRule::kOwn},
    MergeRow{kResumeDots, MergeRule::kOwn},
    MergeRow{kResumeHinted, MergeRule::kOwn},
    MergeRow{kResumeSteps, MergeRule::kOwn},
    // Settings, as each running game shows them.
    MergeRow{kSound, MergeRule::kOwn},
    MergeRow{kColorLabel, MergeRule::kOwn},
    MergeRow{kColorBlind, MergeRule::kOwn},
    MergeRow{kFastSwipes, MergeRule::kOwn},
    MergeRow{kReducedMotion, MergeRule::kOwn},
    MergeRow{kVibrate, MergeRule::kOwn},
    MergeRow{kWindowX, MergeRule::kOwn},
    MergeRow{kWindowY, MergeRule::kOwn},
    MergeRow{kWindowW, MergeRule::kOwn},
    MergeRow{kWindowH, MergeRule::kOwn},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool Matches(std::string_view pattern, std::string_view key) {
    std::size_t at = 0;
    for (const char p : pattern) {
        if (p != '#') {
            if (at == key.size() || key[at] != p) return false;
            ++at;
            continue;
        }
        if (at == key.size() || !IsDigit(key[at])) return false;
        while (at < key.size() && IsDigit(key[at]))
            ++at;
    }
    return at == key.size();
}

}  // namespace

MergeRule MergeRuleOf(std::string_view key) {
    for (const MergeRow& row : kMergeTable)
        if (Matches(row.pattern, key)) return row.rule;
    return MergeRule::kOwn;
}

}  // namespace prefkeys
