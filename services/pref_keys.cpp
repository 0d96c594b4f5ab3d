/*
 * Builds the numbered preference keys and holds the shared read-and-write steps for counts, flags
 * and sound. The key text is the storage format, so changing how a key is put together leaves
 * entries saved under the old form unread.
 */
#include "services/pref_keys.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "levels/table/board_sizes.h"

namespace prefkeys {

std::string ResumeCarry(int index) {
    return "ResumeCarry" + std::to_string(index);
}

namespace {
constexpr std::string_view kResumeStepPrefix = "ResumeStep";
}  // namespace

std::string ResumeStep(int index) {
    // The view points into the temporary's buffer, so it is copied before the temporary ends with
    // this statement.
    return std::string(ResumeStepKeys{}(index));
}

std::string_view ResumeStepKeys::operator()(int index) {
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), index).ptr;
    // Assigning over the old text reuses the string's capacity, and invalidates the view returned
    // before.
    key_.assign(kResumeStepPrefix);
    key_.append(digits, end);
    return key_;
}

std::string LevelMark(int pack, int level) {
    return LevelMark(pack, std::to_string(level));
}

std::string LevelMark(int pack, const std::string& levelText) {
    return "P" + std::to_string(pack) + "L" + levelText;
}

std::string EndlessSeed(int size, int band) {
    // No separator stands between the numbers: size 8 and band 3 give "ESeed83", unambiguous while
    // the band is one digit.
    return "ESeed" + std::to_string(size) + std::to_string(band);
}

std::string EndlessSolved(int size, int band) {
    return "ESolved" + std::to_string(size) + std::to_string(band);
}

std::string EndlessBest(int size, int band) {
    return "EBest" + std::to_string(size) + std::to_string(band);
}

std::string DailyMark(int yyyymmdd, int size) {
    return "D" + std::to_string(yyyymmdd) + "S" + std::to_string(size);
}

std::string DailyDone(int yyyymmdd) {
    return "D" + std::to_string(yyyymmdd);
}

int BestScoreSeconds(int timeChoice) {
    switch (timeChoice) {
        case 1:
            return 30;
        case 2:
            return 60;
        default:
            return 90;
    }
}

std::string BestTimeTrack(int boardChoice, int timeChoice) {
    const levels::BoardSize* row = levels::FindTimedChoice(boardChoice);
    // An unknown board choice falls back to size 0, so with time choice 2 the key is "BestTT060".
    return "BestTT" + std::to_string(row ? row->size : 0) +
           std::to_string(BestScoreSeconds(timeChoice));
}

int ReadCount(const platform::PreferenceStore& prefs, std::string_view key) {
    return std::clamp(prefs.GetInt(key), 0, kMaxCount);
}

int CountOne(platform::PreferenceStore& prefs, std::string_view key) {
    // Clamping comes before the addition: a stored -5 counts as 0 and becomes 1, while kMaxCount
    // stays put.
    const int count = std::min(ReadCount(prefs, key) + 1, kMaxCount);
    prefs.SetInt(key, count);
    return count;
}

void ToggleSound(platform::PreferenceStore& prefs) {
    prefs.SetInt(kSound, prefs.GetInt(kSound) != 0 ? 0 : 1);
}

void ToggleFlag(platform::PreferenceStore& prefs, const char* key) {
    prefs.SetInt(key, prefs.GetInt(key) != 1 ? 1 : 0);
}

void WithSoundSilenced(platform::PreferenceStore& prefs, const std::function<void()>& step) {
    // Sound already off needs no writes, and its nonzero value is kept as it was.
    if (prefs.GetInt(kSound) != 0) {
        step();
        return;
    }
    prefs.SetInt(kSound, 1);
    step();
    prefs.SetInt(kSound, 0);
}

}  // namespace prefkeys
