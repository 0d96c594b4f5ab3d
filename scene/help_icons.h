#pragma once

#include "menus/help_buttons.h"
#include "platform/core/scene.h"

namespace scene {

// The menus own the buttons' names and looks, as they place and dim the buttons.
using menus::kHelpIconColor;
using menus::kHelpIconDisabledColor;
using menus::kHintButton;
using menus::kRestartButton;
using menus::kUndoButton;

// Draws the icon of the help button `button` (named as above) as the children of its first
// child, "Icon": round marks (a square image is painted as a disc, a long one as a bar), so
// every host paints them as it paints any image.
void AddHelpIcon(platform::Scene& scene, const platform::GameObject& button);

}  // namespace scene
