/*
 * Turns each play request into a fresh check of the sound preference and, when sound is on, a
 * lookup of the matching source in the scene registry for the runtime to play.
 */
#include "services/AudioController.h"

#include "platform/core/runtime.h"
#include "services/ObjectController.h"
#include "services/instance.h"
#include "services/pref_keys.h"

AudioController* AudioController::_Instance = nullptr;

AudioController::~AudioController() {
    // A later instance may have registered meanwhile; its registration must survive.
    if (_Instance == this) _Instance = nullptr;
}

void AudioController::Start() {
    _Instance = this;
}

namespace {
// Sound is on while "Sound" reads 0; the entry is read afresh at every request.
void PlayIfSoundOn(AudioController& audio, platform::GameObject ObjectController::*source) {
    platform::Runtime& runtime = audio.GetRuntime();
    if (runtime.Prefs().GetInt(prefkeys::kSound) != 0) return;
    // Looked up after the preference check, so a silent game never throws over an unassigned
    // source.
    const ObjectController& registry = Require(ObjectController::_Instance);
    runtime.PlayAudio(Require(registry.*source));
}
}  // namespace

void AudioController::PlayButtonClick() {
    PlayIfSoundOn(*this, &ObjectController::ButtonClick);
}

void AudioController::PlayShortClick() {
    PlayIfSoundOn(*this, &ObjectController::ShortClick);
}

void AudioController::PlayLineIntersection() {
    PlayIfSoundOn(*this, &ObjectController::LineIntersection);
}
