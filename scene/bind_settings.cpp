/*
 * Connects the settings tile, one button per entry of the switch table and the way home to the
 * menu controller; BuildSettings must have made the rows first.
 */
#include "menus/ButtonController.h"
#include "menus/settings_switches.h"
#include "scene/bindings.h"
#include "services/instance.h"

namespace scene {

void BindSettings(platform::Runtime&, ObjectController& registry) {
    auto buttons = [] { return &Require(ButtonController::_Instance); };
    OnClick(RequireChild(registry.HomeScene, "HomeScene", "Settings"),
            [buttons] { buttons()->OpenSettings(); });
    // FlipSetting receives the entry's position in kSettingSwitches, not its name.
    for (std::size_t i = 0; i < menus::kSettingCount; ++i)
        OnClick(RequireChild(registry.Settings, "Settings", menus::kSettingSwitches[i].name),
                [buttons, i] { buttons()->FlipSetting(i); });
    OnClick(RequireChild(registry.Settings, "Settings", "Home"),
            [buttons] { buttons()->SetHome(); });
}

}  // namespace scene
