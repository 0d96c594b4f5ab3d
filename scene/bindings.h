#pragma once

#include "platform/core/runtime.h"
#include "services/ObjectController.h"

// Each control of the scene calls one controller operation, always through the controller's
// instance at the moment of the click.
namespace scene {

// The home screen, the level-select screens, the board screen and the result dialog.
void BindMenus(platform::Runtime& runtime, ObjectController& registry);
// The timed-mode setup page and the timed run's controls.
void BindTimeTrack(platform::Runtime& runtime, ObjectController& registry);
// The rating prompt's buttons, the invite buttons and the more-games button.
void BindSocial(platform::Runtime& runtime, ObjectController& registry);

// The home screen's endless and daily tiles, and their screens.
void BindGenerated(platform::Runtime& runtime, ObjectController& registry);

// The home screen's statistics button and the statistics screen's way back.
void BindStats(platform::Runtime& runtime, ObjectController& registry);

// The home screen's settings button, the settings screen's switches and its way back.
void BindSettings(platform::Runtime& runtime, ObjectController& registry);

// Sets the click of `button` (which must carry a button) to `operation`.
template <class Operation>
void OnClick(const platform::GameObject& button, Operation operation) {
    button.GetButton().onClick = std::move(operation);
}

}  // namespace scene
