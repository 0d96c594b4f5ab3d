#include <string>

#include "levels/table/packs.h"
#include "menus/ButtonController.h"
#include "scene/bindings.h"
#include "scene/help_icons.h"
#include "services/instance.h"

namespace scene {

namespace {

using platform::GameObject;

}  // namespace

void BindMenus(platform::Runtime&, ObjectController& registry) {
    auto buttons = [] { return &Require(ButtonController::_Instance); };
    for (const GameObject* sound : {&registry.Sound, &registry.SoundBoard})
        OnClick(*sound, [buttons] { buttons()->ChangeSound(); });

    // Home screen: one tile per pack, and the timed mode as the ninth choice.
    for (int i = 0; i < static_cast<int>(levels::kPacks.size()); ++i)
        OnClick(RequireChild(registry.HomeScene, levels::kPacks[i].name),
                [buttons, i] { buttons()->SetLevelPack(i + 1); });
    OnClick(RequireChild(registry.HomeScene, "Continue"), [buttons] { buttons()->Continue(); });
    OnClick(RequireChild(registry.HomeScene, "Time Track"),
            [buttons] { buttons()->SetLevelPack(9); });

    // Level-select screens: every level button opens its level; the page buttons turn pages.
    for (const GameObject* page :
         {&registry.CurrentLevelNo, &registry.NextLevelNo, &registry.PrevLevelNo1,
          &registry.CurrentLevelNo1, &registry.NextLevelNo1})
        for (int c = 0; c < page->ChildCount(); ++c) {
            GameObject button = page->Child(c);
            OnClick(button, [buttons, button] { buttons()->LoadLevel(button); });
        }
    OnClick(registry.NextButtonHome60, [buttons] { buttons()->SetNextLevelNo(); });
    OnClick(registry.PrevButtonHome60, [buttons] { buttons()->SetPrevLevelNo(); });
    OnClick(registry.NextButtonHome90, [buttons] { buttons()->SetNextLevelNo90(); });
    OnClick(registry.PrevButtonHome90, [buttons] { buttons()->SetPrevLevelNo90(); });

    // Every screen's home button.
    for (const GameObject* screen : {&registry.Level60, &registry.Level90, &registry.TimeTrack})
        OnClick(RequireChild(*screen, "Home"), [buttons] { buttons()->SetHome(); });
    // The dialog lies over the board screen, and the board screen's buttons stay within reach
    // around its card (the timed run's pause button among them), so leaving the board from
    // either home button also puts the dialog away.
    const GameObject& dialog = registry.WellPlayed;
    for (const GameObject& home :
         {RequireChild(dialog, "Home"), RequireChild(registry.BoardScene, "Home")})
        OnClick(home, [buttons, dialog] {
            buttons()->SetHome();
            dialog.SetActive(false);
        });

    // Board screen and result dialog.
    OnClick(registry.NextButtonBoard, [buttons] { buttons()->SetNextLevel(); });
    OnClick(registry.PrevButtonBoard, [buttons] { buttons()->SetPrevLevel(); });
    OnClick(registry.NextLevelWellPlayed, [buttons] { buttons()->SetNextLevel(); });
    OnClick(RequireChild(dialog, "X"), [buttons] { buttons()->CloseWellPlayedDialog(); });
    OnClick(RequireChild(dialog, "Play again"), [buttons] { buttons()->SetPlayAgain(); });
    OnClick(registry.ColorLabel, [buttons] { buttons()->ChangeColorLabel(); });
    OnClick(RequireChild(registry.BoardScene, kUndoButton), [buttons] { buttons()->UndoStroke(); });
    OnClick(RequireChild(registry.BoardScene, kRestartButton),
            [buttons] { buttons()->RestartLevel(); });
    OnClick(RequireChild(registry.BoardScene, kHintButton), [buttons] { buttons()->ShowHint(); });
}

}  // namespace scene
