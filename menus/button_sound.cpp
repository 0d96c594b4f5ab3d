// The sound button on the home screen and on the board screen; both always show the same state.

#include "menus/ButtonController.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

void ButtonController::ChangeSound() {
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    prefkeys::ToggleSound(prefs);
    // Heard only when sound is on again by now.
    if (prefs.GetInt(prefkeys::kSound) == 0) Require(AudioController::_Instance).PlayShortClick();
    ShowSoundButtons();
}

void ButtonController::SetSoundBoard() {
    const ObjectController& registry = Require(ObjectController::_Instance);
    bool off = GetRuntime().Prefs().GetInt(prefkeys::kSound) != 0;
    Require(registry.SoundBoard).GetImage().sprite = off ? registry.SoundOff : registry.SoundOn;
}
