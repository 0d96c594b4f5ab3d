#pragma once

#include "platform/core/scene.h"

namespace scene {

// Draws the result dialog's stars as the children of `mark` (board/result_dialog.h names them):
// each star twice, lit and unlit, as rows of bars that together fill a five-pointed star, so
// every host paints it as it paints any image, in any colour.
void AddResultStars(platform::Scene& scene, const platform::GameObject& mark);

}  // namespace scene
