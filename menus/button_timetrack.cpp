// The timed-mode setup page (board size and duration choices, highlighted and stored), the start
// of a run, and its pause and resume.

#include <string>
#include <vector>

#include "levels/table/board_sizes.h"
#include "menus/ButtonController.h"
#include "modes/LevelController.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/ObjectController.h"
#include "services/inks.h"
#include "services/instance.h"
#include "services/pref_keys.h"

namespace {

constexpr platform::Color kChosenBackground{1, 1, 1, 1};
constexpr platform::Color kIdleBackground{0.196f, 0.196f, 0.196f, 1};

void Highlight(const platform::GameObject& button, bool chosen) {
    const platform::GameObject& b = Require(button);
    b.GetImage().color = chosen ? kChosenBackground : kIdleBackground;
    b.Child(0).Text().color = chosen ? inks::kDark : inks::kLight;
}

using Group = std::vector<const platform::GameObject*>;

void Idle(const Group& group) {
    for (const platform::GameObject* button : group)
        Highlight(*button, false);
}

// Highlights choice `choice` (1-based) of the group; a choice out of range lights nothing.
void Choose(const Group& group, int choice) {
    if (choice < 1 || choice > static_cast<int>(group.size())) return;
    Highlight(*group[static_cast<std::size_t>(choice - 1)], true);
}

// The board buttons in choice order, which is the table's.
Group Boards(const ObjectController& registry) {
    Group boards;
    for (const levels::BoardSize& row : levels::kBoardSizes) {
        if (levels::IsTimedChoice(row)) boards.push_back(registry.Field(row.timedButton));
    }
    return boards;
}

Group Times(const ObjectController& registry) {
    return {&registry.thirtyS, &registry.onem, &registry.twom};
}

bool IsBoardChoice(int boardChoice) {
    int lowest = 0;
    int highest = 0;
    return LevelController::TimeTrackBand(boardChoice, lowest, highest);
}

}  // namespace

// A board number that is neither 0 nor a choice of the table is ignored after the click: the
// highlights and the stored "TTB" stay as they were, since a run is drawn from a size's band.
void ButtonController::SetTimeTrackBoard(int boardNo) {
    Require(AudioController::_Instance).PlayButtonClick();
    int b = boardNo == 0 ? 2 : boardNo;
    if (!IsBoardChoice(b)) return;
    const ObjectController& registry = Require(ObjectController::_Instance);
    const Group boards = Boards(registry);
    Idle(boards);
    GetRuntime().Prefs().SetInt(prefkeys::kTimeTrackBoard, b);
    Choose(boards, b);
    SetBoardButton();
}

void ButtonController::SetTimeTrackTime(int timeOrder) {
    Require(AudioController::_Instance).PlayButtonClick();
    int t = timeOrder == 0 ? prefkeys::kFirstTimeChoice : timeOrder;
    const ObjectController& registry = Require(ObjectController::_Instance);
    const Group times = Times(registry);
    Idle(times);
    GetRuntime().Prefs().SetInt(prefkeys::kTimeTrackTime, t);
    Choose(times, t);
}

// Without a stored board choice of the table there is no band to draw from, so the start button
// only clicks and the setup page stays open.
void ButtonController::SetPlay() {
    Require(AudioController::_Instance).PlayButtonClick();
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    if (!IsBoardChoice(prefs.GetInt(prefkeys::kTimeTrackBoard))) return;
    const ObjectController& registry = Require(ObjectController::_Instance);
    const platform::GameObject& title = Require(registry.Title);
    title.SetActive(false);
    title.SetActive(true);
    Require(registry.TimeTrack).SetActive(false);
    Require(registry.BoardObject).SetActive(true);
    Require(registry.BoardScene).SetActive(true);
    prefs.SetInt(prefkeys::kTimeTrack, 1);
    Require(LevelController::_Instance).LoadTimeTrack();
    SetBoardButton();
    Require(registry.NextButtonBoard).SetActive(false);
    Require(registry.PrevButtonBoard).SetActive(false);
    Require(registry.PlayPause).SetActive(true);
    prefs.SetInt(prefkeys::kPause, 0);
    RequireChild(registry.PlayPause, "Text").Text().text = "||";
}

void ButtonController::SetTimeTrackPlayPause() {
    Require(AudioController::_Instance).PlayButtonClick();
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    const ObjectController& registry = Require(ObjectController::_Instance);
    const platform::GameObject& dialog = Require(registry.WellPlayed);
    const bool paused = prefs.GetInt(prefkeys::kPause) == 1;
    prefs.SetInt(prefkeys::kPause, paused ? 0 : 1);
    dialog.SetActive(!paused);
    SetWellPlayed(paused);
}
