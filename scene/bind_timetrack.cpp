#include "menus/ButtonController.h"
#include "scene/bindings.h"
#include "services/instance.h"

namespace scene {

void BindTimeTrack(platform::Runtime&, ObjectController& registry) {
    auto buttons = [] { return &Require(ButtonController::_Instance); };
    const platform::GameObject* boards[] = {&registry.CB55, &registry.CB66, &registry.CB77,
                                            &registry.CB88};
    for (int i = 0; i < 4; ++i)
        OnClick(*boards[i], [buttons, i] { buttons()->SetTimeTrackBoard(i + 1); });
    const platform::GameObject* times[] = {&registry.thirtyS, &registry.onem, &registry.twom};
    for (int i = 0; i < 3; ++i)
        OnClick(*times[i], [buttons, i] { buttons()->SetTimeTrackTime(i + 1); });

    OnClick(registry.TimeTrack.FindChild("Start"), [buttons] { buttons()->SetPlay(); });
    auto playPause = [buttons] { buttons()->SetTimeTrackPlayPause(); };
    OnClick(registry.PlayPause, playPause);
    OnClick(registry.WellPlayed.FindChild("Resume"), playPause);
}

}  // namespace scene
