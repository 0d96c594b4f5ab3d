#include "menus/ButtonController.h"
#include "scene/bindings.h"
#include "services/instance.h"

namespace scene {

void BindMenus(platform::Runtime&, ObjectController& registry) {
    auto buttons = [] { return &Require(ButtonController::_Instance); };
    for (const platform::GameObject* sound : {&registry.Sound, &registry.SoundBoard})
        OnClick(*sound, [buttons] { buttons()->ChangeSound(); });
}

}  // namespace scene
