#pragma once

#include "platform/core/runtime.h"
#include "services/ObjectController.h"

namespace scene {

// Builds every screen, dialog and sound source of the game in `runtime`'s scene, lays them out
// on the 1080 x 1920 reference canvas, binds the controls, and assigns the registry's fields.
void BuildScene(platform::Runtime& runtime, ObjectController& registry);

// Names of the sprites the scene uses.
inline constexpr const char* kSoundOnSprite = "SoundOn";
inline constexpr const char* kSoundOffSprite = "SoundOff";
inline constexpr const char* kBoardMaterial = "BoardMaterial";

}  // namespace scene
