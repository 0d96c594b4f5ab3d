// The settings screen: each switch flips its preference entry, shows what it changed where that
// is on screen, and every switch shows the state its entry holds.

#include "board/BoardController.h"
#include "menus/ButtonController.h"
#include "menus/button_support.h"
#include "menus/settings_switches.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"

using menus::Hide;
using menus::Show;

// LeaveHome plays the click and hides the home screen. The toggles are written before the screen
// is shown, so it appears with the states now stored.
void ButtonController::OpenSettings() {
    const ObjectController& registry = menus::LeaveHome();
    ShowSettings();
    Show(registry.Settings);
}

// `index` picks a row of kSettingSwitches and must be below kSettingCount.
void ButtonController::FlipSetting(std::size_t index) {
    const menus::SettingSwitch& entry = menus::kSettingSwitches[index];
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    // The flip relies on onValue being 0 or 1: sound, on at 0, goes from 0 to 1. A stored value
    // other than onValue counts as off, so a stray 5 becomes onValue.
    prefs.SetInt(entry.key, menus::SwitchOn(prefs, entry) ? 1 - entry.onValue : entry.onValue);
    // Runs after the new value is stored, because what it calls may read the entry back, as
    // ShowSoundButtons does.
    if (entry.showAgain) (this->*entry.showAgain)();
    // After the flip: sound switched on is heard, switched off is not.
    Require(AudioController::_Instance).PlayButtonClick();
    ShowSettings();
}

void ButtonController::ShowSettings() {
    const platform::GameObject& screen = Require(menus::Registry().Settings);
    const platform::PreferenceStore& prefs = GetRuntime().Prefs();
    // Every row is rewritten from its stored entry, so no toggle state is kept here that could
    // drift from the preferences.
    for (const menus::SettingSwitch& entry : menus::kSettingSwitches) {
        const menus::ToggleLook& look =
            menus::SwitchOn(prefs, entry) ? menus::kToggleOn : menus::kToggleOff;
        const platform::GameObject row = RequireChild(screen, "Settings", entry.name);
        const platform::GameObject toggle = RequireChild(row, entry.name, "Toggle");
        toggle.GetImage().color = look.fill;
        platform::TextLabel& state = RequireChild(row, entry.name, "State").Text();
        state.text = look.text;
        state.color = look.ink;
    }
}

void ButtonController::ShowSoundButtons() {
    const ObjectController& registry = menus::Registry();
    // The entry is inverted: 0 means sound is on.
    const bool off = GetRuntime().Prefs().GetInt(prefkeys::kSound) != 0;
    const std::string& sprite = off ? registry.SoundOff : registry.SoundOn;
    Require(registry.Sound).GetImage().sprite = sprite;
    Require(registry.SoundBoard).GetImage().sprite = sprite;
}

void ButtonController::ShowNumberLabels() {
    SetColorLabelSprite();
    BoardController& board = Require(BoardController::_Instance);
    // With TotalRow at 0 there are no rows to label, so only the label sprite is set.
    if (board.TotalRow > 0) board.DrawAllColorLabels();
}

void ButtonController::ShowBoardLook() {
    Require(BoardController::_Instance).RefreshLook();
}
