// The four faint lines drifting across the home screen get a new colour and start each time
// their animation starts again.

#include "menus/ButtonController.h"
#include "menus/button_support.h"
#include "platform/core/runtime.h"

void ButtonController::ChangeAniamtionLineColor() {
    const ObjectController& registry = menus::Registry();
    platform::Random random = GetRuntime().MakeRandom();
    for (const platform::GameObject* line :
         {&registry.AL1, &registry.AL2, &registry.AL3, &registry.AL4})
        Require(*line).GetImage().color = RandomColors[random.Range(0, 7)];
    // The lines' layout frame has its origin at the screen's bottom-left corner.
    float i = static_cast<float>(random.Range(0, 39));
    registry.AL1.SetLocalPosition({50 + 10 * i, 1200, 0});
    float j = static_cast<float>(random.Range(60, 99));
    registry.AL2.SetLocalPosition({50 + 10 * j, 1200, 0});
    float m = static_cast<float>(random.Range(0, 9));
    registry.AL3.SetLocalPosition({-1300, 50 * m - 50, 0});
    float n = static_cast<float>(random.Range(0, 9));
    registry.AL4.SetLocalPosition({-1300, 2000 - 50 * n, 0});
}
