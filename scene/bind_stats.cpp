/*
 * Routes the home screen's Stats button and the statistics screen's Home button to the menu
 * controller, once BuildHome and BuildStats have made both.
 */
#include "menus/ButtonController.h"
#include "scene/bindings.h"
#include "services/instance.h"

namespace scene {

void BindStats(platform::Runtime&, ObjectController& registry) {
    auto buttons = [] { return &Require(ButtonController::_Instance); };
    OnClick(RequireChild(registry.HomeScene, "HomeScene", "Stats"),
            [buttons] { buttons()->OpenStats(); });
    OnClick(RequireChild(registry.Stats, "Stats", "Home"), [buttons] { buttons()->SetHome(); });
}

}  // namespace scene
