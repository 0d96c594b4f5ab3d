#include "menus/ButtonController.h"
#include "scene/bindings.h"
#include "services/instance.h"

namespace scene {

void BindSocial(platform::Runtime&, ObjectController& registry) {
    auto buttons = [] { return &Require(ButtonController::_Instance); };
    auto child = [](const platform::GameObject& parent, const char* parentName, const char* name) {
        platform::GameObject found = Require(parent, parentName).FindChild(name);
        if (!found)
            throw platform::MissingObjectError(std::string(parentName) + " has no child \"" + name +
                                               "\"");
        return found;
    };
    OnClick(child(registry.RateUsPopUp, "RateUsPopUp", "Rate"),
            [buttons] { buttons()->RateUsButton(); });
    OnClick(child(registry.RateUsPopUp, "RateUsPopUp", "Close"),
            [buttons] { buttons()->CloseRateUsDialog(); });
    for (const auto& [screen, name] : {std::pair{&registry.BoardScene, "BoardScene"},
                                       std::pair{&registry.WellPlayed, "WellPlayed"}})
        OnClick(child(*screen, name, "Invite"), [buttons] { buttons()->InviteYourFriends(); });
    OnClick(child(registry.HomeScene, "HomeScene", "More Games"),
            [buttons] { buttons()->MoreGamesButton(); });
}

}  // namespace scene
