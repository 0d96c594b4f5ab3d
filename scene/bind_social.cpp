#include "menus/ButtonController.h"
#include "scene/bindings.h"
#include "services/instance.h"

namespace scene {

void BindSocial(platform::Runtime&, ObjectController& registry) {
    auto buttons = [] { return &Require(ButtonController::_Instance); };
    OnClick(RequireChild(registry.RateUsPopUp, "RateUsPopUp", "Rate"),
            [buttons] { buttons()->RateUsButton(); });
    OnClick(RequireChild(registry.RateUsPopUp, "RateUsPopUp", "Close"),
            [buttons] { buttons()->CloseRateUsDialog(); });
    for (const auto& [screen, name] : {std::pair{&registry.BoardScene, "BoardScene"},
                                       std::pair{&registry.WellPlayed, "WellPlayed"}})
        OnClick(RequireChild(*screen, name, "Invite"),
                [buttons] { buttons()->InviteYourFriends(); });
    OnClick(RequireChild(registry.HomeScene, "HomeScene", "More Games"),
            [buttons] { buttons()->MoreGamesButton(); });
}

}  // namespace scene
