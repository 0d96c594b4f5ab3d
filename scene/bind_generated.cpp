#include "menus/ButtonController.h"
#include "scene/bindings.h"
#include "services/instance.h"

namespace scene {

void BindGenerated(platform::Runtime&, ObjectController& registry) {
    auto buttons = [] { return &Require(ButtonController::_Instance); };
    OnClick(RequireChild(registry.HomeScene, "HomeScene", "Endless"),
            [buttons] { buttons()->OpenEndless(); });
    OnClick(RequireChild(registry.HomeScene, "HomeScene", "Daily"),
            [buttons] { buttons()->OpenDaily(); });

    const char* const kSizes[] = {"5x5", "6x6", "7x7", "8x8"};
    for (int i = 0; i < 4; ++i) {
        const int size = 5 + i;
        OnClick(RequireChild(registry.Endless, "Endless", kSizes[i]),
                [buttons, size] { buttons()->SetEndlessSize(size); });
        OnClick(RequireChild(registry.Daily, "Daily", kSizes[i]),
                [buttons, size] { buttons()->PlayDaily(size); });
    }
    const char* const kBands[] = {"Easy", "Medium", "Hard"};
    for (int i = 0; i < 3; ++i)
        OnClick(RequireChild(registry.Endless, "Endless", kBands[i]),
                [buttons, i] { buttons()->SetEndlessBand(i + 1); });
    OnClick(RequireChild(registry.Endless, "Endless", "Play"),
            [buttons] { buttons()->PlayEndless(); });
    for (const auto& [screen, name] :
         {std::pair{&registry.Endless, "Endless"}, std::pair{&registry.Daily, "Daily"}})
        OnClick(RequireChild(*screen, name, "Home"), [buttons] { buttons()->SetHome(); });
}

}  // namespace scene
