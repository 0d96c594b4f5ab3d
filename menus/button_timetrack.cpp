// The timed-mode setup page: board size and duration choices, highlighted and stored.

#include <span>

#include "menus/ButtonController.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

namespace {

constexpr platform::Color kChosenBackground{1, 1, 1, 1};
constexpr platform::Color kChosenCaption{0, 0, 0, 1};
constexpr platform::Color kIdleBackground{0.196f, 0.196f, 0.196f, 1};
constexpr platform::Color kIdleCaption{1, 1, 1, 1};

void Highlight(const platform::GameObject& button, const char* field, bool chosen) {
    const platform::GameObject& b = Require(button, field);
    b.GetImage().color = chosen ? kChosenBackground : kIdleBackground;
    b.Child(0).Text().color = chosen ? kChosenCaption : kIdleCaption;
}

struct Choice {
    platform::GameObject ObjectController::*button;
    const char* field;
};

void Idle(const ObjectController& registry, std::span<const Choice> group) {
    for (const Choice& c : group)
        Highlight(registry.*c.button, c.field, false);
}

// Highlights choice `choice` (1-based) of the group; a choice out of range lights nothing.
void Choose(const ObjectController& registry, std::span<const Choice> group, int choice) {
    if (choice < 1 || choice > static_cast<int>(group.size())) return;
    const Choice& c = group[static_cast<std::size_t>(choice - 1)];
    Highlight(registry.*c.button, c.field, true);
}

constexpr Choice kBoards[] = {{&ObjectController::CB55, "CB55"},
                              {&ObjectController::CB66, "CB66"},
                              {&ObjectController::CB77, "CB77"},
                              {&ObjectController::CB88, "CB88"}};
constexpr Choice kTimes[] = {{&ObjectController::thirtyS, "thirtyS"},
                             {&ObjectController::onem, "onem"},
                             {&ObjectController::twom, "twom"}};

}  // namespace

void ButtonController::SetTimeTrackBoard(int boardNo) {
    Require(AudioController::_Instance).PlayButtonClick();
    int b = boardNo == 0 ? 2 : boardNo;
    const ObjectController& registry = Require(ObjectController::_Instance);
    Idle(registry, kBoards);
    GetRuntime().Prefs().SetInt(prefkeys::kTimeTrackBoard, b);
    Choose(registry, kBoards, b);
    SetBoardButton();
}

void ButtonController::SetTimeTrackTime(int timeOrder) {
    Require(AudioController::_Instance).PlayButtonClick();
    int t = timeOrder == 0 ? 2 : timeOrder;
    const ObjectController& registry = Require(ObjectController::_Instance);
    Idle(registry, kTimes);
    GetRuntime().Prefs().SetInt(prefkeys::kTimeTrackTime, t);
    Choose(registry, kTimes, t);
}
