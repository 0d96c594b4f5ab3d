// The sound button on the home screen and on the board screen; both always show the same state.

#include "menus/ButtonController.h"
#include "platform/core/runtime.h"
#include "services/AudioController.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

void ButtonController::ChangeSound() {
    platform::PreferenceStore& prefs = GetRuntime().Prefs();
    const ObjectController& registry = Require(ObjectController::_Instance);
    std::string sprite;
    if (prefs.GetInt(prefkeys::kSound) != 0) {
        prefs.SetInt(prefkeys::kSound, 0);
        // Heard: sound is on again by now.
        Require(AudioController::_Instance).PlayShortClick();
        sprite = registry.SoundOn;
    } else {
        prefs.SetInt(prefkeys::kSound, 1);
        sprite = registry.SoundOff;
    }
    Require(registry.Sound).GetImage().sprite = sprite;
    Require(registry.SoundBoard).GetImage().sprite = sprite;
}

void ButtonController::SetSoundBoard() {
    const ObjectController& registry = Require(ObjectController::_Instance);
    bool off = GetRuntime().Prefs().GetInt(prefkeys::kSound) != 0;
    Require(registry.SoundBoard).GetImage().sprite = off ? registry.SoundOff : registry.SoundOn;
}
