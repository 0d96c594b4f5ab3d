#pragma once

#include "platform/core/runtime.h"
#include "services/ObjectController.h"

namespace scene {

// The board's slide to the next and previous level, the level-select pages' slides and the
// drifting lines of the home screen. Their events call the menu controller by name.
void AddAnimations(platform::Runtime& runtime, ObjectController& registry);

}  // namespace scene
