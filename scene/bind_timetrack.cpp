/*
 * Connects the timed mode's setup page and the pause and resume buttons to the menu controller.
 * The size buttons are reached through registry fields that BuildTimeTrack fills, so it must run
 * first.
 */
#include "levels/table/board_sizes.h"
#include "menus/ButtonController.h"
#include "scene/bindings.h"
#include "services/instance.h"

namespace scene {

void BindTimeTrack(platform::Runtime&, ObjectController& registry) {
    auto buttons = [] { return &Require(ButtonController::_Instance); };
    for (const levels::BoardSize& row : levels::kBoardSizes) {
        if (!levels::IsTimedChoice(row)) continue;
        const int choice = row.timedChoice;
        OnClick(*registry.Field(row.timedButton),
                [buttons, choice] { buttons()->SetTimeTrackBoard(choice); });
    }
    const platform::GameObject* times[] = {&registry.thirtyS, &registry.onem, &registry.twom};
    // Durations count from 1: 30 s sends 1 and 2 min sends 3.
    for (int i = 0; i < 3; ++i)
        OnClick(*times[i], [buttons, i] { buttons()->SetTimeTrackTime(i + 1); });

    OnClick(registry.TimeTrack.FindChild("Start"), [buttons] { buttons()->SetPlay(); });
    // Both buttons send the same call, so the controller has to tell a pause from a resume itself.
    auto playPause = [buttons] { buttons()->SetTimeTrackPlayPause(); };
    OnClick(registry.PlayPause, playPause);
    OnClick(registry.WellPlayed.FindChild("Resume"), playPause);
}

}  // namespace scene
