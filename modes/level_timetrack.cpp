// The timed mode: starting a run, drawing its random levels, and the clock.

#include <algorithm>
#include <cmath>
#include <string>

#include "levels/table/level_table.h"
#include "modes/LevelController.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/inks.h"
#include "services/instance.h"
#include "services/pref_keys.h"

namespace {

std::string TimeCaption(int seconds) {
    return "Time: " + std::to_string(seconds);
}
}  // namespace

bool LevelController::TimeTrackBand(int boardChoice, int& lowest, int& highest) {
    const levels::BoardSize* row = levels::FindTimedChoice(boardChoice);
    if (!row) return false;
    lowest = row->firstStoredLevel;
    highest = lowest + levels::kBandLength - 1;
    return true;
}

// A board choice the table does not know (only an old or edited entry holds one) starts no run:
// nothing changes, so the screen keeps whatever it showed and the clock keeps its old state.
void LevelController::LoadTimeTrack() {
    platform::Runtime& runtime = GetRuntime();
    platform::PreferenceStore& prefs = runtime.Prefs();
    const int board = prefs.GetInt(prefkeys::kTimeTrackBoard);
    int lowest = 0;
    int highest = 0;
    if (!TimeTrackBand(board, lowest, highest)) return;

    const platform::GameObject& caption = Require(Require(ObjectController::_Instance).LevelText);
    RequireVisible(runtime.GetScene(), "Move").Text().text = "Solved: 0";
    caption.Text().color = inks::kLight;
    prefs.SetInt(prefkeys::kTimeTrackSolved, 0);
    RandomTimetrackLevels = {};
    events.levelStarting();

    platform::Random random = runtime.MakeRandom();
    Level = random.Range(lowest, highest);
    RunBandLookup(levels::BandSizeOf(lowest));
    FetchRandomTimetrackLevels(lowest, highest);

    // A stored duration that is none of the choices (an old or edited entry) would leave the
    // clock at the last run's length, or at none on a first run: it becomes the first visit's.
    int time = prefs.GetInt(prefkeys::kTimeTrackTime);
    if (time < 1 || time > 3) {
        time = prefkeys::kFirstTimeChoice;
        prefs.SetInt(prefkeys::kTimeTrackTime, time);
    }
    timeTrackStartBest_ = prefs.GetInt(prefkeys::BestTimeTrack(board, time));
    RequireVisible(runtime.GetScene(), "Best").Text().text =
        "Best: " + std::to_string(timeTrackStartBest_);
    TimeLeft = 0;
    constexpr int kSeconds[] = {30, 60, 120};
    MaxTime = kSeconds[time - 1];
    caption.Text().text = TimeCaption(MaxTime);
}

// Draws until the list holds `MaxFetchLevel` different levels, or every level of the range is
// in it: a range too small for a full list ends the fill instead of waiting for it.
void LevelController::FetchRandomTimetrackLevels(int minLevel, int maxLevel) {
    platform::Random random = GetRuntime().MakeRandom();
    const int top = std::max(minLevel, maxLevel);
    auto contains = [this](int level) {
        return std::find(RandomTimetrackLevels.begin(), RandomTimetrackLevels.end(), level) !=
               RandomTimetrackLevels.end();
    };
    long unused = 0;
    for (int level = minLevel; level <= top; ++level)
        unused += contains(level) ? 0 : 1;
    do {
        int v = random.Range(minLevel, maxLevel);
        if (!contains(v)) {
            RandomTimetrackLevels.push_back(v);
            --unused;
        }
    } while (static_cast<int>(RandomTimetrackLevels.size()) < MaxFetchLevel && unused > 0);
}

void LevelController::FetchRandomTimetrackLevels() {
    int lowest = 1;
    int highest = 1;
    if (!TimeTrackBand(GetRuntime().Prefs().GetInt(prefkeys::kTimeTrackBoard), lowest, highest))
        lowest = highest = 1;
    FetchRandomTimetrackLevels(lowest, highest);
}

// Rounding down means the caption leaves `MaxTime` at the first counted frame and the run ends
// as soon as less than one second remains.
void LevelController::Update() {
    MakeAhead();
    platform::Runtime& runtime = GetRuntime();
    platform::PreferenceStore& prefs = runtime.Prefs();
    if (prefs.GetInt(prefkeys::kTimeTrack) != 1) return;
    const ObjectController& registry = Require(ObjectController::_Instance);
    if (!Require(registry.BoardObject).ActiveInHierarchy()) return;
    if (prefs.GetInt(prefkeys::kPause) != 0) return;

    TimeLeft += runtime.DeltaTime();
    const int remaining = static_cast<int>(std::floor(static_cast<float>(MaxTime) - TimeLeft));
    platform::TextLabel& caption = Require(registry.LevelText).Text();
    if (remaining <= 0) {
        caption.text = TimeCaption(0);
        events.timeUp();
    } else {
        caption.text = TimeCaption(remaining);
    }
}
