// The board screen's help buttons: where each sits in normal play and in a timed run, whether
// it takes a click now (drawn dimmed when not), and the keys that press them on a keyboard.

#include <optional>

#include "board/BoardController.h"
#include "menus/ButtonController.h"
#include "menus/button_support.h"
#include "menus/help_buttons.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/pref_keys.h"

namespace {

struct HelpButton {
    const char* name;
    float x;                      // between < and >
    std::optional<float> timedX;  // in a timed run, where < and > would be; none: not offered
    platform::KeyPress key;
    bool (BoardController::*available)() const;
    void (ButtonController::*press)();
};

constexpr float kRowY = -640;

const HelpButton kHelpButtons[] = {
    {menus::kUndoButton,
     -180,
     -390,
     {'z', true},
     &BoardController::CanUndo,
     &ButtonController::UndoStroke},
    {menus::kRestartButton,
     0,
     390,
     {'r', false},
     &BoardController::CanRestart,
     &ButtonController::RestartLevel},
    {menus::kHintButton,
     180,
     std::nullopt,
     {'h', false},
     &BoardController::CanHint,
     &ButtonController::ShowHint},
};

// Kept every frame: a part handed out for writing counts as a change to what its object draws,
// which the draw list then makes again, so each is written only when it differs.
void SetIconColor(const platform::GameObject& button, platform::Color color) {
    platform::GameObject icon = button.FindChild("Icon");
    if (!icon) return;
    for (int i = 0; i < icon.ChildCount(); ++i) {
        const platform::GameObject part = icon.Child(i);
        const platform::Image* image = part.ReadImage();
        if (!image || !(image->color == color)) part.GetImage().color = color;
    }
}

void SetEnabled(const platform::GameObject& button, bool enabled) {
    const platform::Button* look = button.ReadButton();
    if (!look || look->enabled != enabled) button.GetButton().enabled = enabled;
}

}  // namespace

void ButtonController::KeepHelpButtons() {
    if (!ObjectController::_Instance) return;
    const ObjectController& registry = *ObjectController::_Instance;
    if (!registry.BoardScene || !registry.BoardScene.ActiveInHierarchy()) return;
    BoardController& board = Require(BoardController::_Instance);
    platform::Runtime& runtime = GetRuntime();
    const bool timed = runtime.Prefs().GetInt(prefkeys::kTimeTrack) == 1;
    const platform::InputState& input = runtime.Input();
    for (const HelpButton& help : kHelpButtons) {
        platform::GameObject button = RequireChild(registry.BoardScene, help.name);
        const bool offered = !timed || help.timedX;
        button.SetActive(offered);
        if (!offered) continue;
        button.SetLocalPosition({timed ? *help.timedX : help.x, kRowY, 0});
        const bool available = (board.*help.available)();
        SetEnabled(button, available);
        SetIconColor(button, available ? menus::kHelpIconColor : menus::kHelpIconDisabledColor);
        // A key while the pointer is down would land in the middle of a stroke; under a prompt
        // that hides the button, the key is as out of reach as the button.
        if (!available || input.held || input.keys.empty() ||
            runtime.ButtonAt(runtime.ScreenRectOf(button).Centre()) != button)
            continue;
        for (const platform::KeyPress& key : input.keys)
            if (key == help.key) {
                (this->*help.press)();
                break;
            }
    }
}

void ButtonController::UndoStroke() {
    Require(AudioController::_Instance).PlayButtonClick();
    Require(BoardController::_Instance).Undo();
}

void ButtonController::RestartLevel() {
    Require(AudioController::_Instance).PlayButtonClick();
    Require(BoardController::_Instance).Restart();
}

void ButtonController::ShowHint() {
    Require(AudioController::_Instance).PlayButtonClick();
    Require(BoardController::_Instance).Hint();
}
