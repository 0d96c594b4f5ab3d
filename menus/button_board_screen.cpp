// The board screen's button refresh and the result dialog's two layouts.

#include "board/result_dialog.h"
#include "menus/ButtonController.h"
#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

// Refreshes the board screen's controls: the color label reads "1" when its preference equals 1
// and is blank for any other value. SetWellPlayed works on the one dialog object that both
// outcomes share, choosing the solved layout for true and the paused layout for false.
void ButtonController::SetBoardButton() {
    SetColorLabelSprite();
    SetSoundBoard();
}

void ButtonController::SetColorLabelSprite() {
    const ObjectController& registry = Require(ObjectController::_Instance);
    bool on = GetRuntime().Prefs().GetInt(prefkeys::kColorLabel) == 1;
    Require(registry.ColorLabel).Child(1).Text().text = on ? "1" : "";
}

void ButtonController::SetWellPlayed(bool isActive) {
    const ObjectController& registry = Require(ObjectController::_Instance);
    const platform::GameObject& dialog = Require(registry.WellPlayed);
    board::ShowLayout(dialog, isActive ? board::DialogLayout::Solved : board::DialogLayout::Paused);
    RequireChild(dialog, "Well played").Text().text = "Paused";
}
