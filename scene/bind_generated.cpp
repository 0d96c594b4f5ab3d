/*
 * Wires the endless and daily tiles of the home screen, and the controls of the two screens behind
 * them, to the menu controller. The size buttons come from the board size table that BuildEndless
 * and BuildDaily also walk, so those screens must be built before this runs.
 */
#include <string>

#include "levels/table/board_sizes.h"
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

    for (const levels::BoardSize& row : levels::kBoardSizes) {
        // Copied out so that the click handler keeps its own number and no reference to the loop's
        // row.
        const int size = row.size;
        const std::string name(row.name);
        if (row.endless)
            OnClick(RequireChild(registry.Endless, "Endless", name),
                    [buttons, size] { buttons()->SetEndlessSize(size); });
        if (row.daily)
            OnClick(RequireChild(registry.Daily, "Daily", name),
                    [buttons, size] { buttons()->PlayDaily(size); });
    }
    const char* const kBands[] = {"Easy", "Medium", "Hard"};
    // Bands count from 1: "Easy" at index 0 sends 1 and "Hard" sends 3.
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
