#pragma once

#include <optional>
#include <string>

#include "board/BoardController.h"
#include "platform/core/runtime.h"

#include "platform/core/scene.h"
#include "services/ObjectController.h"

namespace scene {

// The object a test names, as the sim and the browser's test interface resolve it: a registry
// field or a scene object's name, then child names after each '/'. The single visible match
// wins; with none visible, the single match. Otherwise an empty handle and `error` says why.
platform::GameObject FindNamedObject(const ObjectController& registry, const platform::Scene& scene,
                                     const std::string& name, std::string& error);

// Where the centre of box `box` of the board is on the screen (pixels, origin bottom-left), or
// nothing when the board has no such box.
std::optional<platform::Vec2> BoxCentreOnScreen(const BoardController& board,
                                                const platform::Runtime& runtime, int box);

}  // namespace scene
