#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/preferences.h"

// The one place where preference keys are written down.
namespace prefkeys {

inline constexpr const char* kSound = "Sound";
inline constexpr const char* kPackNo = "PackNo";
inline constexpr const char* kDisplayLevelNo = "DisplayLevelNo";
inline constexpr const char* kLevels = "Levels";
inline constexpr const char* kTimeTrack = "TimeTrack";
inline constexpr const char* kPause = "Pause";
inline constexpr const char* kTimeTrackBoard = "TTB";
inline constexpr const char* kTimeTrackTime = "TTT";
inline constexpr const char* kTimeTrackSolved = "TTS";
inline constexpr const char* kTimeTrackIndex = "TTI";
// The duration choice ("TTT") a first visit gets: one minute.
inline constexpr int kFirstTimeChoice = 2;
inline constexpr const char* kRateUs = "RateUs";
inline constexpr const char* kColorLabel = "ColorLabel";
// 1: pairs take the colours that stay apart for every kind of colour vision, and each pair's
// dots carry a shape of their own; otherwise the bright standard colours.
inline constexpr const char* kColorBlind = "ColorBlind";
// 1: a pointer that crosses several cells in one frame draws through each of them; otherwise
// such a jump draws nothing and the stroke waits at its head.
inline constexpr const char* kFastSwipes = "FastSwipes";
// 1: nothing slides or pulses; a slide keeps its time but shows its end at once.
inline constexpr const char* kReducedMotion = "ReducedMotion";
// 1: where the device can, a short buzz as a colour is joined and a longer one as a level is
// solved.
inline constexpr const char* kVibrate = "Vibrate";
// 1 once the hand that draws the first level's first path has started: it shows only once.
inline constexpr const char* kGuideSeen = "GuideSeen";
// The desktop window's place when it was last moved or resized, in window units: where it
// opens next time. No "WindowW" (it reads 0): never moved, it opens fitted and centred.
inline constexpr const char* kWindowX = "WindowX";
inline constexpr const char* kWindowY = "WindowY";
inline constexpr const char* kWindowW = "WindowW";
inline constexpr const char* kWindowH = "WindowH";

// The board left in progress, for Continue: the level ("ResumeKind" 0 none, 1 stored, 2
// endless, 3 daily, with its pack and level, or size, band and seed, or date), a check of its
// dots, whether a hint was used, what the level's first stroke found of the one before
// ("ResumeCarry0" ...), and its pointer steps ("ResumeSteps" of them, "ResumeStep0" ...).
inline constexpr const char* kResumeKind = "ResumeKind";
inline constexpr const char* kResumePack = "ResumePack";
inline constexpr const char* kResumeLevel = "ResumeLevel";
inline constexpr const char* kResumeSize = "ResumeSize";
inline constexpr const char* kResumeBand = "ResumeBand";
inline constexpr const char* kResumeSeed = "ResumeSeed";
inline constexpr const char* kResumeDate = "ResumeDate";
inline constexpr const char* kResumeDots = "ResumeDots";
inline constexpr const char* kResumeHinted = "ResumeHinted";
inline constexpr const char* kResumeSteps = "ResumeSteps";
std::string ResumeCarry(int index);
std::string ResumeStep(int index);
// ResumeStep's keys, each made in one kept buffer and valid until the next: saving a long board
// in progress names thousands of steps, and a string of its own for each would allocate.
class ResumeStepKeys {
public:
    std::string_view operator()(int index);

private:
    std::string key_;
};

// Mark of display level `level` of pack `pack`: 1 = best count, 2 = more moves. "P3L17".
std::string LevelMark(int pack, int level);
// Same, with the level part inserted as the text it is (a level button's name suffix).
std::string LevelMark(int pack, const std::string& levelText);
// Seconds part of a best-score key: 30, 60, or 90 for every other choice (the two-minute
// choice is kept under 90).
int BestScoreSeconds(int timeChoice);
// Best timed-mode score for a board choice and a duration choice, by the choice's board size:
// "BestTT530".
std::string BestTimeTrack(int boardChoice, int timeChoice);

// Generated levels. "PackNo" is kEndlessPack or kDailyPack while one is on the board; no pack
// uses these numbers.
inline constexpr int kEndlessPack = 10;
inline constexpr int kDailyPack = 11;
inline constexpr const char* kEndlessSize = "EndlessSize";  // a board size endless offers
inline constexpr const char* kEndlessBand = "EndlessBand";  // 1 easy, 2 medium, 3 hard
// Per size and band choice ("ESeed83"): the seed of the level to play next (0: none drawn yet),
// levels solved, levels solved in the best count.
std::string EndlessSeed(int size, int band);
std::string EndlessSolved(int size, int band);
std::string EndlessBest(int size, int band);
// The daily level of `size` on date `yyyymmdd`: 1 = best count, 2 = more moves. "D20261224S6".
std::string DailyMark(int yyyymmdd, int size);
// 1 when a daily level of that date was solved: the streak counts these. "D20261224".
std::string DailyDone(int yyyymmdd);
// Counted as daily levels are solved: levels solved for the first time (each date and size
// once), dates with a first solve, and the longest streak of days in a row so far (never
// lowered). The preference store cannot list its keys, so these are kept as the solves happen
// rather than counted over "D..." entries.
inline constexpr const char* kDailyLevels = "DailyLevels";
inline constexpr const char* kDailyDays = "DailyDays";
inline constexpr const char* kBestStreak = "BestStreak";

// Counts ("ESolved83", "TTS", "DailyLevels" ...) as read from the store, where a damaged or
// hand-edited entry may hold any integer: never below 0 nor above kMaxCount, so one more, or
// two games' counts added, never overflows.
inline constexpr int kMaxCount = 999'999'999;
int ReadCount(const platform::PreferenceStore& prefs, std::string_view key);
// Adds one to the count under `key` (at most kMaxCount) and returns the new count.
int CountOne(platform::PreferenceStore& prefs, std::string_view key);

// "Sound": not 0 becomes 0, 0 becomes 1.
void ToggleSound(platform::PreferenceStore& prefs);
// "Pause" and "ColorLabel": 1 becomes 0, anything else becomes 1.
void ToggleFlag(platform::PreferenceStore& prefs, const char* key);
// Runs `step` with sound off, so the clicks it requests are not heard, and restores "Sound".
void WithSoundSilenced(platform::PreferenceStore& prefs, const std::function<void()>& step);

}  // namespace prefkeys
