/*
 * Hooks up the rating prompt, the invite and share buttons and the home screen's More Games
 * button, each to one call on the menu controller. The objects are looked up by name, so
 * BuildScene creates them before it calls this.
 */
#include "board/result_dialog.h"
#include "menus/ButtonController.h"
#include "scene/bindings.h"
#include "services/instance.h"

namespace scene {

void BindSocial(platform::Runtime&, ObjectController& registry) {
    auto buttons = [] { return &Require(ButtonController::_Instance); };
    OnClick(RequireChild(registry.RateUsPopUp, "Rate"), [buttons] { buttons()->RateUsButton(); });
    OnClick(RequireChild(registry.RateUsPopUp, "Close"),
            [buttons] { buttons()->CloseRateUsDialog(); });
    // Two separate buttons share this name, one under each parent.
    for (const platform::GameObject* screen : {&registry.BoardScene, &registry.WellPlayed})
        OnClick(RequireChild(*screen, "Invite"), [buttons] { buttons()->InviteYourFriends(); });
    OnClick(RequireChild(registry.WellPlayed, board::kShare),
            [buttons] { buttons()->ShareDailyResult(); });
    OnClick(RequireChild(registry.HomeScene, "More Games"),
            [buttons] { buttons()->MoreGamesButton(); });
}

}  // namespace scene
